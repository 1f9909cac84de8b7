// A group transmission that sends on several ports at once: one run per port, the sites of a port
// in the group's order, so that each sign receives exactly the bytes of the sequential transmission.
#pragma once

#include <functional>
#include <memory>

#include "protocol/com_ports.h"
#include "protocol/serial_port.h"
#include "scheduler/transmit/site_transmission.h"

// A port object of its own for each run (the port objects are not shared between threads).
using PortFactory = std::function<std::unique_ptr<SerialPort>()>;

// Where the ports lead as comports.ini says.
PortDestination ComPortsFileDestinations(ComPortsFile comPorts);

// Every call on observer happens on the calling thread: a site's monitor lines, with its messages
// among them, arrive together when the site ends; progress arrives per port and summed; the summary
// ends the run. The time commands, when asked for, go first, alone. Ports that lead to one place
// (request.destinations) share one run, as two runs on one line would mix their bytes and take each
// other's answers. A stop asked for on the calling thread stops every run after its current block.
TransmitOutcome RunParallelTransmission(const PortFactory& ports, const SiteStore& store,
                                        const TransmitRequest& request, TransmitObserver& observer,
                                        const RunTiming& timing = {});
