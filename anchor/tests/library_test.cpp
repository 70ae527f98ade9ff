// The built libtenbrace.so as a host meets it: loaded from disk, entry points found by name,
// registration written to a temporary registry.

#include "tenbrace/class_factory.h"
#include "tenbrace/control_site.h"
#include "tenbrace/registry.h"
#include "tenbrace/tenbrace_ids.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>

using namespace tenbrace;

namespace {

// The path arrives as a string literal through a macro set by the build, so the tests open exactly
// the library that was just built and not one found on the loader's search path.
const QString kLibrary = QStringLiteral(TENBRACE_LIBRARY_PATH);

// Gives each test its own freshly loaded library and its own empty data directory. googletest
// builds a new fixture object per test, so neither the registry file nor the function pointers
// carry over from one test to the next.
class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body but still runs TearDown, so every later
        // member may still be null there.
        ASSERT_TRUE(home.isValid());
        // Set before the library is loaded and before any registry path is asked for, so that
        // registration lands in the temporary directory and not in the user's own data.
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        // RTLD_NOW resolves all symbols here, so a missing dependency fails at this line and not
        // in the middle of a test. RTLD_LOCAL keeps the library's symbols out of the global
        // lookup, which leaves dlsym on this handle as the way in.
        handle = dlopen(kLibrary.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, kDllGetClassObject));
        canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, kDllCanUnloadNow));
        registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, kDllRegisterServer));
        unregisterServer =
            reinterpret_cast<DllUnregisterServerFn>(dlsym(handle, kDllUnregisterServer));
        // dlsym returns null for a name that is not exported; checking all four here lets the
        // tests call them without further checks.
        ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
    }
    void TearDown() override
    {
        // The handle is null when SetUp stopped before or at dlopen, and dlclose must not be given
        // a null handle.
        if (handle)
            dlclose(handle);
        qunsetenv("XDG_DATA_HOME");
    }

    // Reads the file back through the test's own call instead of asking the library. It uses
    // EXPECT because ASSERT needs a function returning void; on failure the test is marked failed
    // and goes on with an empty registry.
    registry::Registry loadRegistry() const
    {
        QString error;
        std::optional<registry::Registry> reg =
            registry::loadRegistry(registry::registryFilePath(), &error);
        EXPECT_TRUE(reg) << error.toStdString();
        return reg.value_or(registry::Registry{});
    }

    // Deletes the directory with its registry file when the fixture is destroyed, which is after
    // TearDown.
    QTemporaryDir home;
    void* handle = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;
    DllRegisterServerFn registerServer = nullptr;
    DllUnregisterServerFn unregisterServer = nullptr;
};

// Compares the whole list of dynamic symbols, so an additional export fails the test just as a
// missing one does.
TEST(LibraryExports, ExactlyTheFourEntryPoints)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), kLibrary});
    // Waits at most 60000 milliseconds, that is one minute; the result is also false when nm could
    // not be started.
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList names;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n')) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // A defined symbol is printed as address, type letter and name, for example
        // "0000000000001139 T DllCanUnloadNow". The empty piece after the last newline has no
        // fields and is skipped.
        if (fields.size() == 3)
            names << fields[2];
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                  "DllUnregisterServer"}));
}

TEST_F(LoadedLibrary, RegistrationRoundTripLeadsAHostFromProgIdToTheLibrary)
{
    // Entries of another server are put in place first; they must still be there, unchanged, once
    // this library has registered and unregistered.
    registry::Registry foreign;
    foreign.setValue(
        QStringLiteral("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32"), QString(),
        QStringLiteral("/opt/other.so"));
    foreign.setValue(QStringLiteral("Other.Thing\\CLSID"), QString(),
                     QStringLiteral("{00000000-1111-2222-3333-444444444444}"));
    ASSERT_TRUE(registry::saveRegistry(foreign, registry::registryFilePath(), nullptr));

    ASSERT_EQ(registerServer(), S_OK);
    // Kept as the snapshot that the second registration is compared with further down.
    registry::Registry reg = loadRegistry();
    // First step of the host's way: the ProgID gives the class id, and the class id then gives the
    // path of the library to load.
    const std::optional<QString> clsid =
        registry::clsidForProgId(reg, QStringLiteral("Tenbrace.Anchorel"));
    ASSERT_TRUE(clsid);
    EXPECT_EQ(*clsid, QString::fromStdString(formatGuid(CLSID_Anchorel)));
    // The stored path must be absolute, since a host may run in any working directory.
    EXPECT_EQ(registry::inprocServerPath(reg, *clsid), QFileInfo(kLibrary).absoluteFilePath());
    EXPECT_EQ(registry::clsidForProgId(reg, QStringLiteral("Tenbrace.BoundControls")),
              QString::fromStdString(formatGuid(CLSID_BoundControls)));
    const QString lib = QStringLiteral("TypeLib\\") +
                        QString::fromStdString(formatGuid(LIBID_Tenbrace)) +
                        QStringLiteral("\\1.0");
    EXPECT_EQ(reg.value(lib), QStringLiteral("Tenbrace"));
    EXPECT_TRUE(reg.hasKey(QStringLiteral("CLSID\\") + *clsid + QStringLiteral("\\Control")));

    // Registering twice changes nothing.
    ASSERT_EQ(registerServer(), S_OK);
    // Comparing the serialized text also catches duplicated or reordered entries, which single
    // lookups would miss.
    EXPECT_EQ(loadRegistry().serialize(), reg.serialize());

    ASSERT_EQ(unregisterServer(), S_OK);
    // Equality with the seeded registry shows both halves: nothing of this library stays behind,
    // not even an empty key, and nothing foreign is lost.
    EXPECT_EQ(loadRegistry().serialize(), foreign.serialize());
}

// What a container reads besides the way from the ProgID to the library: the control's status
// bits and toolbox picture, the threading model, where the type library lives, and which type
// library describes each interface.
TEST_F(LoadedLibrary, RegistrationHoldsWhatAContainerReads)
{
    ASSERT_EQ(registerServer(), S_OK);
    const registry::Registry reg = loadRegistry();
    const QString library = QFileInfo(kLibrary).absoluteFilePath();
    // The ids are spelled out as text instead of being taken from the constants, so a registration
    // under a changed id shows up as missing rows.
    const QString anchorel = QStringLiteral("CLSID\\{5E7B2232-3CFE-4553-9216-BFC75952BED6}");
    const QString page = QStringLiteral("CLSID\\{E71D3045-A296-4B61-BD12-74290EC01E62}");
    const QString libid = QStringLiteral("{E4A6F8AD-186D-4C18-AC30-C6ECF7DA8ADB}");
    const QString typeLib = QStringLiteral("TypeLib\\") + libid + QStringLiteral("\\1.0");
    const QString control = QStringLiteral("Interface\\{FF8CB84F-0A75-4744-8E4B-A6FF7C3A2C37}");
    const QString events = QStringLiteral("Interface\\{2BDBE58E-8472-4743-B1F2-543AE63EC094}");
    const QString pageInterface =
        QStringLiteral("Interface\\{0EF6C0C4-8B58-4DFD-BB7D-B11EA81ADF1E}");
    // One expected value; an empty name means the key's default value.
    struct Row {
        QString key;
        QString name;
        QString value;
    };
    const Row rows[] = {
        {anchorel + "\\MiscStatus", {}, "0"},
        {anchorel + "\\MiscStatus\\1", {}, "131473"},
        {anchorel + "\\ToolboxBitmap32", {}, library + ", 2"},
        {anchorel + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {page + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {typeLib + "\\409\\linux", {}, library},
        {typeLib + "\\FLAGS", {}, "0"},
        {typeLib + "\\HELPDIR", {}, QFileInfo(kLibrary).absolutePath()},
        {control, {}, "_Anchorel"},
        {control + "\\TypeLib", {}, libid},
        {control + "\\TypeLib", "Version", "1.0"},
        {events, {}, "__Anchorel"},
        {events + "\\TypeLib", {}, libid},
        {events + "\\TypeLib", "Version", "1.0"},
        {pageInterface, {}, "_BoundControls"},
        {pageInterface + "\\TypeLib", {}, libid},
        {pageInterface + "\\TypeLib", "Version", "1.0"},
    };
    for (const Row& row : rows) {
        // The placeholder keeps an absent value apart from one that is present but empty.
        EXPECT_EQ(reg.value(row.key, row.name).value_or("<missing>").toStdString(),
                  row.value.toStdString())
            << row.key.toStdString() << " " << row.name.toStdString();
    }
}

TEST_F(LoadedLibrary, MalformedRegistryIsLeftAloneAndRegistrationFails)
{
    QFile file(registry::registryFilePath());
    // The temporary directory starts empty and QFile does not create parent directories, so the
    // path has to be made before the file can be opened.
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a registry\n");
    // Closing flushes the buffered text to disk, where the library's own read will find it.
    file.close();
    EXPECT_TRUE(FAILED(registerServer()));
    EXPECT_TRUE(FAILED(unregisterServer()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes must be the same after both calls. Treating unreadable text as an empty registry
    // and saving over it would destroy the user's entries.
    EXPECT_EQ(file.readAll(), "not a registry\n");
}

TEST_F(LoadedLibrary, UnknownClassGivesClassNotAvailableAndANullPointer)
{
    // Starts as a non-null dummy so that the check below can tell a pointer set to null from one
    // never written.
    void* out = reinterpret_cast<void*>(0x1);
    const GUID unknown = guidOf("{00000000-1111-2222-3333-444444444444}");
    EXPECT_EQ(getClassObject(unknown, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
}

// Walks the unload answer through creation, locks and type information. The smart pointers live in
// the test body and so release before TearDown closes the library; a release after that would call
// into unmapped code.
TEST_F(LoadedLibrary, CanUnloadOnlyWithoutLiveObjectsAndLocks)
{
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_Anchorel, IID_IClassFactory, factory.putVoid()), S_OK);
    // A class factory held by the host does not by itself keep the library loaded.
    EXPECT_EQ(canUnloadNow(), S_OK);

    void* refused = nullptr;
    // A non-null outer object asks for aggregation, which is refused. Had the refused attempt left
    // a count behind, the S_OK check after the control's release would fail.
    ASSERT_EQ(factory->CreateInstance(factory.get(), IID_IDispatch, &refused),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);

    ComPtr<IDispatch> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, control.putVoid()), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    control.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);

    // A lock holds the library although no object is alive, and one unlock balances it.
    ASSERT_EQ(factory->LockServer(1), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    ASSERT_EQ(factory->LockServer(0), S_OK);
    EXPECT_EQ(canUnloadNow(), S_OK);

    // A type description handed out counts like an object.
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, control.putVoid()), S_OK);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(control->GetTypeInfo(0, info.put()), S_OK);
    // The control goes first, so the type description alone accounts for the S_FALSE that follows.
    control.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    info.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST(RegistryFile, ParsesWhatItWritesWithEscapesAndKeepsOrder)
{
    registry::Registry reg;
    // Holds both characters that need escaping: in the file each backslash is doubled and each
    // quote gets a backslash in front.
    reg.setValue(QStringLiteral("B\\Key"), QString(), QStringLiteral("C:\\path \"quoted\""));
    reg.setValue(QStringLiteral("A"), QStringLiteral("Name"), QStringLiteral("тест"));
    // A key without values must survive the round trip too, which the last check confirms.
    reg.ensureKey(QStringLiteral("A\\Empty"));
    const QString text = reg.serialize();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Windows Registry Editor Version 5.00\n")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("[HKEY_CLASSES_ROOT\\B\\Key]\n@=\"C:\\\\path \\\"quoted\\\"\"\n")));
    QString error;
    std::optional<registry::Registry> back = registry::Registry::parse(text, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->serialize(), text);
    // The key was stored as "B\Key" and is asked for in lower case: lookup ignores case.
    EXPECT_EQ(back->value(QStringLiteral("b\\key")), QStringLiteral("C:\\path \"quoted\""));
    EXPECT_TRUE(back->hasKey(QStringLiteral("A\\Empty")));
}

TEST(RegistryFile, RejectsMalformedTextNamingTheLine)
{
    struct Row {
        const char* text;
        const char* line;
    };
    const Row rows[] = {
        {"REGEDIT4\n", "line 1"},
        {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\X]\n", "line 3"},
        {"Windows Registry Editor Version 5.00\n@=\"x\"\n", "line 2"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\X]\n\"a\"=dword:1\n", "line 3"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\X]\n\"a\"=\"open\n", "line 3"},
        {"Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\X\n", "line 2"},
    };
    for (const Row& row : rows) {
        QString error;
        EXPECT_FALSE(registry::Registry::parse(QString::fromUtf8(row.text), &error)) << row.text;
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(row.line))) << error.toStdString();
    }
}

TEST(RegistryFile, RemoveTreeTakesOnlyTheKeyAndItsSubkeys)
{
    registry::Registry reg;
    reg.setValue(QStringLiteral("CLSID\\{A}"), QString(), QStringLiteral("a"));
    reg.setValue(QStringLiteral("CLSID\\{A}\\InprocServer32"), QString(), QStringLiteral("x"));
    reg.setValue(QStringLiteral("CLSID\\{AB}"), QString(), QStringLiteral("ab"));
    // Given in lower case although the keys were stored in upper case, so removal ignores case as
    // well. The sibling {AB} must stay.
    reg.removeTree(QStringLiteral("clsid\\{a}"));
    EXPECT_FALSE(reg.hasKey(QStringLiteral("CLSID\\{A}")));
    EXPECT_EQ(reg.value(QStringLiteral("CLSID\\{AB}")), QStringLiteral("ab"));
}

} // namespace
