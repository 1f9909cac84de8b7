// A group transmission that sends on several ports at once: one run per port, the sites of a port
// in the group's order, so that each sign receives exactly the bytes of the sequential transmission.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "protocol/serial_port.h"
#include "scheduler/transmit/site_transmission.h"

// A port object of its own for each run (the port objects are not shared between threads).
using PortFactory = std::function<std::unique_ptr<SerialPort>()>;

// Where a COM port leads (a device, a server): ports that lead to the same place share one run, as
// two runs on one line would mix their bytes and take each other's answers. By default each port
// leads somewhere of its own.
using PortDestination = std::function<std::string(int port)>;
// Where the ports lead as this comports.ini says now.
PortDestination ComPortsFileDestinations(const std::filesystem::path& comPortsFile);

// The summary that ends a parallel transmission, in its one message box.
std::string ParallelSummary(int sites, const std::vector<std::string>& failedSites);

// Every call on observer happens on the calling thread: a site's monitor lines, with its messages
// among them, arrive together when the site ends; progress arrives per port and summed; one summary
// message ends the run. The time commands, when asked for, go first, alone.
TransmitOutcome RunParallelTransmission(const PortFactory& ports, const SiteStore& store,
                                        const TransmitRequest& request, TransmitObserver& observer,
                                        const RunTiming& timing = {}, const PortDestination& destinations = {});
