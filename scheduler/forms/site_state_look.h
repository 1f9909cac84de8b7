// How the trees and the History window show a site's state: a coloured mark and the colour of its text.
#pragma once

#include <QColor>
#include <QIcon>

#include "history/site_state.h"

QIcon StateIcon(SiteStateKind kind);
// The colour of a site's name and state line; a plain one for a site never sent.
QColor StateColour(SiteStateKind kind);
// The mark of a site's result in a run, for the History window.
QIcon ResultIcon(SiteResult result);
