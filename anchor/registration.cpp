/*
 * Builds the registry keys through which a host finds the library's classes, interfaces and type
 * library, and takes them out again. registerServer and unregisterServer each load the whole file
 * into a Registry, change it in memory and save it, so a failed load ends the work before anything
 * is written. The write and remove sides must name the same root keys: a key added to one needs
 * its counterpart in the other.
 */
#include "registration.h"

#include "type_library.h"

#include "tenbrace/tenbrace_ids.h"

#include <QFileInfo>

namespace tenbrace {

namespace {

QString text(const GUID& guid)
{
    return QString::fromStdString(formatGuid(guid));
}

const QString kVersion = QStringLiteral("1.0");
// Status bits a container reads before it creates the control: recompose on resize, no
// linking inside, inside-out activation, activate when visible, site before load.
const QString kMiscStatus = QStringLiteral("131473");

struct InterfaceEntry {
    const GUID* iid;
    const char* name;
};

// Both writeRegistration and removeRegistration walk this table, so an interface added here is
// registered and removed without further changes.
constexpr InterfaceEntry kInterfaces[] = {
    {&IID__Anchorel, "_Anchorel"},
    {&DIID___Anchorel, "__Anchorel"},
    {&IID__BoundControls, "_BoundControls"},
};

// Links the class in both directions: the CLSID key names the ProgID, and the ProgID key, which
// sits directly under the hive, names the CLSID. clsidForProgId and inprocServerPath read the
// entries written here.
void writeClass(registry::Registry& reg, const GUID& clsid, const QString& name,
                const QString& progId, const QString& libraryPath)
{
    const QString key = QStringLiteral("CLSID\\") + text(clsid);
    reg.setValue(key, QString(), name);
    reg.setValue(key + QStringLiteral("\\InprocServer32"), QString(), libraryPath);
    reg.setValue(key + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
                 QStringLiteral("Apartment"));
    reg.setValue(key + QStringLiteral("\\ProgID"), QString(), progId);
    reg.setValue(key + QStringLiteral("\\TypeLib"), QString(), text(LIBID_Tenbrace));
    reg.setValue(key + QStringLiteral("\\Version"), QString(), kVersion);
    reg.setValue(progId, QString(), name);
    reg.setValue(progId + QStringLiteral("\\CLSID"), QString(), text(clsid));
}

} // namespace

// No key path depends on libraryPath, so registering again from another place overwrites the old
// values instead of adding a second set.
void writeRegistration(registry::Registry& reg, const QString& libraryPath)
{
    const QString lib = QStringLiteral("TypeLib\\") + text(LIBID_Tenbrace) + u'\\' + kVersion;
    reg.setValue(lib, QString(), QString::fromUtf16(kTypeLibraryName));
    // The type library is held inside the library file itself; 409 is its locale, 1033.
    reg.setValue(lib + QStringLiteral("\\409\\linux"), QString(), libraryPath);
    reg.setValue(lib + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("0"));
    reg.setValue(lib + QStringLiteral("\\HELPDIR"), QString(),
                 QFileInfo(libraryPath).absolutePath());

    for (const InterfaceEntry& entry : kInterfaces) {
        const QString key = QStringLiteral("Interface\\") + text(*entry.iid);
        reg.setValue(key, QString(), QString::fromLatin1(entry.name));
        reg.setValue(key + QStringLiteral("\\TypeLib"), QString(), text(LIBID_Tenbrace));
        reg.setValue(key + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), kVersion);
    }

    const QString anchorel = QStringLiteral("CLSID\\") + text(CLSID_Anchorel);
    writeClass(reg, CLSID_Anchorel, QStringLiteral("Anchorel"),
               QString::fromLatin1(kProgIdAnchorel), libraryPath);
    // A marker without values: its presence alone says that the class is a control, so setValue
    // would have nothing to store.
    reg.ensureKey(anchorel + QStringLiteral("\\Control"));
    // The default value covers display aspects without a subkey of their own; subkey 1 is the
    // content aspect.
    reg.setValue(anchorel + QStringLiteral("\\MiscStatus"), QString(), QStringLiteral("0"));
    reg.setValue(anchorel + QStringLiteral("\\MiscStatus\\1"), QString(), kMiscStatus);
    // Picture 2 of the control (the toolbox picture, IControl::GetPicture PICTURE_TOOLBOX).
    reg.setValue(anchorel + QStringLiteral("\\ToolboxBitmap32"), QString(),
                 libraryPath + QStringLiteral(", 2"));

    writeClass(reg, CLSID_BoundControls, QStringLiteral("BoundControls"),
               QString::fromLatin1(kProgIdBoundControls), libraryPath);
}

// Works from the root of each tree, so the type library goes with every version below its id, not
// just kVersion. Keys that are already absent are passed over.
void removeRegistration(registry::Registry& reg)
{
    reg.removeTree(QStringLiteral("TypeLib\\") + text(LIBID_Tenbrace));
    for (const InterfaceEntry& entry : kInterfaces)
        reg.removeTree(QStringLiteral("Interface\\") + text(*entry.iid));
    reg.removeTree(QStringLiteral("CLSID\\") + text(CLSID_Anchorel));
    reg.removeTree(QStringLiteral("CLSID\\") + text(CLSID_BoundControls));
    reg.removeTree(QString::fromLatin1(kProgIdAnchorel));
    reg.removeTree(QString::fromLatin1(kProgIdBoundControls));
}

std::int32_t registerServer(const QString& registryFile, const QString& libraryPath)
{
    // modulePath gives an empty path when the system cannot name the file; entries without a
    // library would lead hosts nowhere.
    if (libraryPath.isEmpty())
        return SELFREG_E_CLASS;
    std::optional<registry::Registry> reg = registry::loadRegistry(registryFile, nullptr);
    if (!reg)
        return SELFREG_E_CLASS;
    writeRegistration(*reg, libraryPath);
    return registry::saveRegistry(*reg, registryFile, nullptr) ? S_OK : SELFREG_E_CLASS;
}

// A missing file loads as an empty registry, so this still succeeds and leaves a file that holds
// only the header.
std::int32_t unregisterServer(const QString& registryFile)
{
    std::optional<registry::Registry> reg = registry::loadRegistry(registryFile, nullptr);
    if (!reg)
        return SELFREG_E_CLASS;
    removeRegistration(*reg);
    return registry::saveRegistry(*reg, registryFile, nullptr) ? S_OK : SELFREG_E_CLASS;
}

} // namespace tenbrace
