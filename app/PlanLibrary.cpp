/*
 * Checks a plugin file's metadata in a fixed order (readable, interface id, then version) before
 * anything is loaded. Only then does it create the root object and cast it to PlanFactory. Every
 * failure throws through Refuse. LoadedPlanFactory keeps the first success in a function-local
 * static.
 */
#include "app/PlanLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QPluginLoader>

#include <stdexcept>

namespace vorek {
namespace {

// Turns each refusal into a std::runtime_error whose text gives the file in native separators,
// then the reason on its own line.
[[noreturn]] void Refuse(const QString& file, const QString& reason) {
    throw std::runtime_error(QStringLiteral("Не удалось загрузить окно плана:\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(file), reason)
                                 .toStdString());
}

} // namespace

PlanFactory& LoadPlanFactory(const QString& file) {
    QPluginLoader loader(file);
    // Read from the file without loading it.
    const QJsonObject meta = loader.metaData();
    // Empty metadata means the file is missing or not a Qt plugin, and the loader's errorString
    // says which.
    if (meta.isEmpty())
        Refuse(file, loader.errorString());
    const QString iid = meta.value(QStringLiteral("IID")).toString();
    if (iid != QStringLiteral(VOREK_PLAN_FACTORY_IID))
        Refuse(file, QStringLiteral("библиотека другой сборки: %1 вместо %2")
                         .arg(iid, QStringLiteral(VOREK_PLAN_FACTORY_IID)));
    // The version sits inside the plugin's own MetaData object, not at the top level beside IID.
    const QString version = meta.value(QStringLiteral("MetaData"))
                                .toObject()
                                .value(QStringLiteral("version"))
                                .toString();
    if (version != QStringLiteral(VOREK_VERSION))
        Refuse(file, QStringLiteral("библиотека версии «%1», а программа — версии %2")
                         .arg(version, QStringLiteral(VOREK_VERSION)));
    // The library is loaded only here. QPluginLoader's destructor does not unload it, so the
    // returned reference outlives the local loader.
    QObject* instance = loader.instance();
    if (instance == nullptr)
        Refuse(file, loader.errorString());
    auto* factory = qobject_cast<PlanFactory*>(instance);
    if (factory == nullptr)
        Refuse(file, QStringLiteral("в библиотеке нет окна плана"));
    return *factory;
}

PlanFactory& LoadedPlanFactory() {
    static PlanFactory* factory = nullptr;
    // A throw leaves factory null, so the next call tries loading again.
    if (factory == nullptr)
        factory = &LoadPlanFactory(QDir::cleanPath(
            QCoreApplication::applicationDirPath() +
            QStringLiteral("/" VOREK_PLAN_LIBRARY_DIR "/" VOREK_PLAN_LIBRARY_NAME)));
    return *factory;
}

} // namespace vorek
