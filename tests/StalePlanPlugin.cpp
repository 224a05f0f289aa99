// A plan window's library of another build, for the program's loader: its metadata names the
// interface's revision and the version given at build time (STALE_PLAN_IID, stale-plan.json), and
// it ends the process if it is ever loaded, since the loader is to refuse it from its metadata
// alone, before any of its code runs.

#include <QObject>
#include <QtPlugin>

#include <cstdlib>

namespace {

[[maybe_unused]] const int kNeverLoaded = (std::abort(), 0);

} // namespace

class StalePlanPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STALE_PLAN_IID FILE "stale-plan.json")
};

#include "StalePlanPlugin.moc"
