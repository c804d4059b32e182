#include "school/failurereason.h"
#include "school/resultsstore.h"
#include "school/tasklogstore.h"
#include "support/schoolfile.h"
#include "support/throwawayserver.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace voltmetr {
namespace {

using namespace Qt::StringLiterals;
using testing::ThrowawayServer;
using Access = SchoolConnection::Access;

const QString busy = u"databázi právě zamyká jiný počítač a neuvolnil ji včas"_s;
const QString novakova = u"žáka „Nováková“ (třída „2.B“, přihlášen jako „novakova“)"_s;

// 0.3472222 days is 8:20:00, which a server's single-precision REAL would round to 8:19:59.
ResultRow runOf(const QString& surname, const QString& className, int right, int wrong,
                const QString& login = {})
{
    return {surname, className, right, wrong, 0.3472222222222222, 0.4, 46360, login, 2};
}

ResultRow novakovasRun(int right, int wrong)
{
    return runOf(u"Nováková"_s, u"2.B"_s, right, wrong, u"novakova"_s);
}

// What the statement gives on a connection of its own: every field of every row, the fields
// parted by blanks and the rows by "|", or the Czech reason it failed. Run as it stands: a
// server prepares no change of a table.
QString outcome(const QString& location, Access access, const QString& statement)
{
    SchoolConnection connection(location, access);
    if (!connection.openError().isEmpty()) {
        return connection.openError();
    }
    QSqlQuery query(connection.db());
    if (!query.exec(statement)) {
        return databaseFailureReason(query.lastError());
    }
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i) {
            fields << query.value(i).toString();
        }
        rows << fields.join(u' ');
    }
    return rows.join(u'|');
}

// The store's warnings (category voltmetr.database) for as long as it lives, from any thread.
class StoreWarnings
{
public:
    StoreWarnings() { s_previous = qInstallMessageHandler(&keep); }
    ~StoreWarnings() { qInstallMessageHandler(s_previous); }
    QStringList about(const QString& pupil) const
    {
        const std::lock_guard lock(s_mutex);
        return std::exchange(s_lines, {}).filter(pupil);
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const std::lock_guard lock(s_mutex);
        if (type == QtWarningMsg && qstrcmp(context.category, "voltmetr.database") == 0) {
            s_lines << message;
        }
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// An empty school database on either engine, made as the teacher's tool makes it, with the
// administrator's connection to set rows up and read the stored ones back. The file's path has
// blanks, diacritics, and "#" and "?" that a URI would cut off; on the server the program works
// as the pupils' role.
class SchoolDatabaseTest : public ::testing::TestWithParam<bool> // on a server
{
protected:
    void SetUp() override
    {
        const QString admin = GetParam() ? ThrowawayServer::newDatabase()
                                         : m_folder.filePath(u"Školní data #1?x=y%20.sqlite"_s);
        if (!GetParam()) {
            QFile(admin).open(QIODevice::WriteOnly); // an empty file is an empty database
        }
        m_location = GetParam() ? ThrowawayServer::asPupils(admin) : admin;
        m_admin.emplace(admin, Access::Write);
        ASSERT_EQ(m_admin->openError() + createSchoolSchema(m_admin->db()), QString());
    }

    std::vector<QVariantList> exec(const QString& statement, const QVariantList& values = {})
    {
        return testing::rowsOf(m_admin->db(), statement, values);
    }
    // The fields left out stay NULL.
    void addResult(const QVariant& surname, const QVariant& right, const QVariant& wrong)
    {
        exec(uR"(INSERT INTO "Prehled " ("Prijmeni", "Spravne", "Chybne") VALUES (?, ?, ?))"_s,
             {surname, right, wrong});
    }

    QTemporaryDir m_folder;
    QString m_location; // where the pupils' program stores
    std::optional<SchoolConnection> m_admin;
};

INSTANTIATE_TEST_SUITE_P(BothEngines, SchoolDatabaseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& server) {
                             return server.param ? "Server" : "File";
                         });

// The run is stored whole, its start to the second, but without class and login name, as on a
// computer that could not tell the login name: those fields, and an empty surname, are kept as
// empty text, never NULL, so that the totals of a pupil listed without surname count the run
// just stored.
TEST_P(SchoolDatabaseTest, TotalsAddEveryRunOfTheSurnameThisOneIncluded)
{
    const QVariant null(QMetaType::fromType<int>());
    const std::tuple<const char*, QString, PupilTotals> cases[] = {
        {"first run of a surname", u"Malá"_s, {4, 1}},
        {"two pupils of one surname share totals, a NULL count adds 0",
         u"Novák"_s,
         {10 + 5 + 4, 2 + 3 + 1}},
        {"a surname with a semicolon is its own", u"Novák;ml."_s, {1 + 4, 1 + 1}},
        {"the surname is compared exactly", u"novák"_s, {4, 1}},
        {"an empty surname: the runs stored under it", u""_s, {3 + 4, 2 + 1}},
        {"no surname at all: as an empty one", QString(), {3 + 4, 2 + 1}},
    };
    for (const auto& [name, surname, expected] : cases) {
        exec(uR"(DELETE FROM "Prehled ")"_s);
        addResult(u"Novák"_s, 10, 2);
        addResult(u"Novák"_s, 5, null); // the other Novák, of another class
        addResult(u"Novák"_s, null, 3);
        addResult(u"Novák;ml."_s, 1, 1);
        addResult(u""_s, 3, 2);
        addResult(QVariant(QMetaType::fromType<QString>()), 10, 10); // belongs to no pupil
        const RunStored stored = ResultsStore(m_location).appendRun(runOf(surname, {}, 4, 1));
        EXPECT_EQ(stored.totals, expected) << name << ": " << stored.error.toStdString();
        const QVariantList row = exec(uR"(SELECT * FROM "Prehled " ORDER BY rowid)"_s).back();
        EXPECT_EQ(row[0], surname) << name;
        EXPECT_EQ(row[4], 0.3472222222222222) << name << ": the start to the second";
        for (const int text : {0, 1, 7}) { // surname, class, login name
            EXPECT_FALSE(row[text].isNull()) << name << ": field " << text << " is NULL";
        }
    }
}

// Eight computers finishing at once all append to one school database. Every row arrives
// exactly once, or its writer was told why, as the pupil would be: under heavy load a writer
// may wait out the busy timeout, but no row is lost unreported and none is stored twice.
TEST_P(SchoolDatabaseTest, EightWritersOfAHundredRowsLoseNoneAndStoreNoneTwice)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    QStringList expected;
    for (int w = 0; w < 8; ++w) {
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        writer->start(QStringLiteral(STORE_WRITER_PATH), {m_location, QString::number(w)});
        for (int i = 0; i < 100; ++i) {
            expected << u"Zapisovatel %1|%2"_s.arg(w).arg(i);
        }
    }
    QStringList arrived; // every row stored and every row refused
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(300'000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
        for (const QString& line :
             QString::fromUtf8(writer->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            EXPECT_EQ(line.section(u'|', 2), busy);
            arrived << line.section(u'|', 0, 1);
        }
    }
    for (const QVariantList& row :
         exec(uR"(SELECT "Prijmeni" || '|' || CAST("Spravne" AS TEXT) FROM "Prehled ")"_s)) {
        arrived << row[0].toString();
    }
    arrived.sort();
    expected.sort();
    EXPECT_EQ(arrived, expected);
}

// Runs of two classes with their tasks, as the pupils' program stores them, read back as the
// teacher's statistics read them: each task tied to its own run and pupil, every field as it
// was, an unanswered task without text and value, and one class alone when asked for.
TEST_P(SchoolDatabaseTest, EachRunsTaskLogIsStoredBesideItsRow)
{
    using V = TaskVerdict;
    const std::vector<TaskRecord> first = {
        {1, 100, 110, true, 200, 200, 2, 0, 0, false, u"55"_s, 55, V::Wrong, 30.5},
        {2, 60, 0.5f, false, 0.6f, 0.6f, 1, 1, 1, false, u"0,5"_s, 0.5, V::Right, 12.25},
        {3, 30, 2.5f, false, 3, 0.6f, 0, 0, 1, true, std::nullopt, std::nullopt, V::Destroyed, 5},
    };
    const std::vector<TaskRecord> second = {
        {1, 50, 1.4f, true, 2, 2, 0, 0, 0, true, u"1.4 V"_s, 1.4, V::Dropped, 7}};
    ASSERT_TRUE(ResultsStore(m_location).appendRun(novakovasRun(1, 2), first).stored());
    ASSERT_TRUE(
        ResultsStore(m_location).appendRun(runOf(u"Malý"_s, u"3.A"_s, 0, 0), second).stored());
    for (const QString& pupilClass : {u""_s, u"2.B"_s, u"3.A"_s}) {
        std::vector<LoggedTask> logged;
        ASSERT_EQ(readTaskLog(m_admin->db(), pupilClass, logged), QString());
        std::map<QString, std::vector<TaskRecord>> byPupil;
        for (const auto& [surname, className, task] : logged) {
            byPupil[surname + u' ' + className].push_back(task);
        }
        std::map<QString, std::vector<TaskRecord>> expected;
        if (pupilClass != u"3.A"_s) {
            expected[u"Nováková 2.B"_s] = first;
        }
        if (pupilClass != u"2.B"_s) {
            expected[u"Malý 3.A"_s] = second;
        }
        EXPECT_EQ(byPupil, expected) << pupilClass.toStdString();
    }
}

// A database made before the task log existed, or whose task table lost a column, still takes
// the run and its totals; the task log is left out and the administrator told why.
TEST_P(SchoolDatabaseTest, AnOlderDatabaseTakesTheRunWithoutItsTasks)
{
    const std::tuple<const char*, QString, QString> cases[] = {
        {"no task table", uR"(DROP TABLE "Ulohy")"_s,
         u"Výsledek %1 se uložil bez záznamu úloh: v databázi chybí tabulka „Ulohy“. Tabulku "
         u"úloh doplní příkaz „voltmetr-ucitel aktualizuj“."_s.arg(novakova)},
        {"a column missing", uR"(ALTER TABLE "Ulohy" DROP COLUMN "Sekund")"_s,
         u"Výsledek %1 se uložil bez záznamu úloh: v tabulce „Ulohy“ chybí sloupec „Sekund“."_s.arg(
             novakova)},
    };
    for (const auto& [name, damage, warning] : cases) {
        // The task table as the teacher's tool adds it to an older database, then damaged.
        exec(uR"(DELETE FROM "Prehled ")"_s);
        exec(uR"(DROP TABLE IF EXISTS "Ulohy")"_s);
        ASSERT_EQ(addTaskLogTable(m_admin->db()), QString()) << name;
        EXPECT_TRUE(taskLogReadable(m_admin->db())) << name;
        exec(damage);
        EXPECT_FALSE(taskLogReadable(m_admin->db())) << name;
        StoreWarnings warnings;
        const RunStored stored =
            ResultsStore(m_location).appendRun(novakovasRun(1, 1), std::vector<TaskRecord>(2));
        EXPECT_EQ(stored.totals, (PupilTotals{1, 1})) << name << ": " << stored.error.toStdString();
        EXPECT_EQ(exec(uR"(SELECT COUNT(*) FROM "Prehled ")"_s).front().front(), 1) << name;
        EXPECT_EQ(warnings.about(novakova).join(u'\n'), warning) << name;
    }
}

// The check names the table or the column that a database from elsewhere lacks.
TEST_P(SchoolDatabaseTest, TheSchemaCheckNamesWhatIsMissing)
{
    const std::tuple<const char*, QString, QString> cases[] = {
        {"complete", {}, {}},
        {"a column dropped", uR"(ALTER TABLE "Prehled " DROP "Chybne")"_s,
         u"v tabulce „Prehled “ chybí sloupec „Chybne“"_s},
        {"the blank dropped from the name", uR"(ALTER TABLE "Prehled " RENAME TO "Prehled")"_s,
         u"v databázi chybí tabulka „Prehled “"_s},
        {"the pupils dropped", uR"(DROP TABLE "Zaci")"_s, u"v databázi chybí tabulka „Zaci“"_s},
    };
    for (const auto& [name, damage, reason] : cases) {
        for (const char* table : {"Zaci", "Prehled ", "Prehled", "Ulohy", "Zpravy"}) {
            exec(uR"(DROP TABLE IF EXISTS "%1")"_s.arg(QLatin1String(table)));
        }
        ASSERT_EQ(createSchoolSchema(m_admin->db()), QString()) << name;
        if (!damage.isEmpty()) {
            exec(damage);
        }
        EXPECT_EQ(checkSchoolSchema(m_admin->db()), reason) << name;
    }
}

// A pupil's computer switched off in the middle of a save leaves the engine's journal beside
// the file, and the half-written pages in it. The next sign-in rolls them back instead of
// being refused, twenty times over, and the file stays whole and writable.
TEST(ResultsStore, AWriterKilledInTheMiddleOfASaveBlocksNobody)
{
    testing::SchoolFile file;
    file.addPupil(u"Novák"_s, u"2.B"_s);
    file.database().close(); // the test's own connection would roll the journal back itself
    for (int kill = 1; kill <= 20; ++kill) {
        QProcess writer;
        writer.start(QStringLiteral(STORE_WRITER_PATH), {file.path(), u"--uprostred"_s});
        ASSERT_TRUE(writer.waitForReadyRead(30'000)) << kill << ": the save did not start";
        writer.kill();
        writer.waitForFinished();
        ASSERT_TRUE(QFile::exists(file.path() + u"-journal"_s)) << kill;
        const PupilsRead read = ResultsStore(file.path()).readPupils();
        ASSERT_EQ(read.error, QString()) << kill;
        ASSERT_EQ(read.pupils.size(), 1u) << kill;
    }
    const RunStored stored = ResultsStore(file.path()).appendRun(runOf(u"Novák"_s, {}, 7, 0));
    EXPECT_EQ(stored.totals, (PupilTotals{7, 0})) << stored.error.toStdString();
    ASSERT_TRUE(file.database().open());
    EXPECT_EQ(file.exec(u"PRAGMA integrity_check"_s), std::vector<QVariantList>{{u"ok"_s}});
    EXPECT_EQ(file.resultRows().size(), 1u);
}

// What the administrator finds in the log: a line when a save had to wait for other computers
// (how many attempts, how long) and one for each run not stored, whose pupil got the report
// instead (who, where, why); nothing when the save went through at once.
TEST(ResultsStore, TellsTheAdministratorOfWaitingAndOfEveryRunNotStored)
{
    constexpr int forGood = -1;
    const struct
    {
        const char* name;
        bool fileMissing;
        int heldMs; // how long another writer holds the file; 0 not at all
        int budgetMs;
        QString reason; // the fall-back line's; empty when the run is stored
        bool waited;
    } cases[] = {
        {"stored at once", false, 0, 10'000, {}, false},
        {"the file is missing", true, 0, 10'000,
         u"soubor databáze nejde otevřít: chybí, nebo k němu není přístup"_s, false},
        {"held by another for a while", false, 1000, 10'000, {}, true},
        {"held by another for good", false, forGood, 300, busy, true},
    };
    for (const auto& c : cases) {
        StoreWarnings warnings;
        testing::SchoolFile file;
        const QString location = c.fileMissing ? file.folder() + u"/chybi.sqlite"_s : file.path();
        if (c.heldMs != 0) {
            ASSERT_EQ(beginWriting(file.database()), QString()) << c.name;
        }
        auto saving = std::async(std::launch::async, [&] {
            return ResultsStore(location, c.budgetMs).appendRun(novakovasRun(1, 0));
        });
        if (c.heldMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.heldMs));
            ASSERT_EQ(commitWriting(file.database()), QString()) << c.name;
        }
        const RunStored stored = saving.get();
        if (c.heldMs == forGood) {
            ASSERT_EQ(commitWriting(file.database()), QString()) << c.name;
        }
        EXPECT_EQ(stored.stored(), c.reason.isEmpty()) << c.name;
        QStringList expected;
        if (c.waited) {
            expected << u"Ukládání výsledku %1 do databáze %2 muselo čekat na jiné počítače: "
                        u"pokusů N, celkem N ms."_s.arg(novakova, location);
        }
        if (!c.reason.isEmpty()) {
            expected << u"Výsledek %1 se do databáze %2 neuložil, žák ho dostal jako zakódovanou "
                        u"zprávu pro vyučujícího. Důvod: %3"_s.arg(novakova, location, c.reason);
        }
        // The counts are what the save measured: only their form is the log's.
        static const QRegularExpression counts(u"pokusů [1-9]\\d*, celkem [1-9]\\d* ms"_s);
        EXPECT_EQ(warnings.about(novakova).join(u'\n').replace(counts, u"pokusů N, celkem N ms"_s),
                  expected.join(u'\n'))
            << c.name;
    }
}

// Neither a reading nor a writing connection makes a database of a mistyped path, and a
// reading one, though it may roll back what a killed writer left, changes nothing itself.
TEST(SchoolConnection, NeverCreatesAFileAndAReaderChangesNothing)
{
    for (const Access access : {Access::Read, Access::Write}) {
        const bool writes = access == Access::Write;
        testing::SchoolFile file;
        const QString missing = file.folder() + u"/chybi.sqlite"_s;
        EXPECT_EQ(SchoolConnection(missing, access).openError(),
                  u"soubor databáze nejde otevřít: chybí, nebo k němu není přístup"_s);
        EXPECT_FALSE(QFile::exists(missing)) << writes;
        EXPECT_EQ(outcome(file.path(), access, u"INSERT INTO Zaci VALUES ('Novák', '2.B')"_s),
                  writes ? u""_s : u"do databáze nelze zapisovat, je jen pro čtení"_s);
        EXPECT_EQ(outcome(file.path(), access, u"DROP INDEX Prehled_Prijmeni"_s).isEmpty(), writes);
    }
}

// The pupils' role reads the pupils and adds and reads results; a pupil's computer can change
// nothing else, neither its own results nor anyone else's. Each other failure is made to happen
// for real; the reason is the Czech one, whole, whatever language the server speaks.
TEST(ServerDatabase, EachConnectionDoesOnlyWhatItMayAndNamesFailuresInCzech)
{
    const QString school = ThrowawayServer::newSchool();
    const QString pupils = ThrowawayServer::asPupils(school);
    const QString denied = u"k databázi není povolen přístup"_s;
    // Run in this order, each on a connection of its own.
    const std::tuple<const char*, QString, Access, const char*, QString> cases[] = {
        {"the administrator adds a pupil", school, Access::Write,
         R"(INSERT INTO "Zaci" VALUES ('Novák', '2.B'))", u""_s},
        {"the administrator adds a result", school, Access::Write,
         R"(INSERT INTO "Prehled " ("Prijmeni", "Spravne") VALUES ('Novák', 3))", u""_s},
        {"pupils read the pupils", pupils, Access::Write,
         R"(SELECT "Prijmeni", "Trida" FROM "Zaci")", u"Novák 2.B"_s},
        {"pupils add a result", pupils, Access::Write,
         R"(INSERT INTO "Prehled " ("Prijmeni", "Spravne") VALUES ('Novák', 1))", u""_s},
        {"pupils read the results", pupils, Access::Write,
         R"(SELECT SUM("Spravne") FROM "Prehled ")", u"4"_s},
        {"pupils raise a result", pupils, Access::Write, R"(UPDATE "Prehled " SET "Spravne" = 99)",
         denied},
        {"pupils delete a result", pupils, Access::Write, R"(DELETE FROM "Prehled ")", denied},
        {"pupils empty the results", pupils, Access::Write, R"(TRUNCATE "Prehled ")", denied},
        {"pupils add a pupil", pupils, Access::Write,
         R"(INSERT INTO "Zaci" VALUES ('Host', '2.B'))", denied},
        {"pupils rename a pupil", pupils, Access::Write, R"(UPDATE "Zaci" SET "Prijmeni" = 'X')",
         denied},
        {"pupils drop the results", pupils, Access::Write, R"(DROP TABLE "Prehled ")", denied},
        {"pupils change the table", pupils, Access::Write,
         R"(ALTER TABLE "Prehled " ADD "Bonus" INTEGER)", denied},
        {"pupils create a table", pupils, Access::Write, R"(CREATE TABLE "P2" ("Prijmeni" TEXT))",
         denied},
        // A pupil who could mark a report as stored would keep the teacher from storing it.
        {"pupils mark a report as stored", pupils, Access::Write,
         R"(INSERT INTO "Zpravy" VALUES ('x'))", denied},
        {"pupils read the stored reports", pupils, Access::Write,
         R"(SELECT COUNT(*) FROM "Zpravy")", denied},
        {"pupils delete a task", pupils, Access::Write, R"(DELETE FROM "Ulohy")", denied},
        {"a read on a reading connection", school, Access::Read,
         R"(SELECT "Prijmeni", "Trida" FROM "Zaci")", u"Novák 2.B"_s},
        {"a write on a reading connection", school, Access::Read, R"(DELETE FROM "Zaci")",
         u"do databáze nelze zapisovat, je jen pro čtení"_s},
        {"a column the table lacks", school, Access::Read, R"(SELECT "Bonus" FROM "Zaci")",
         u"v databázi chybí sloupec"_s},
        {"a database the server lacks", QString(school).replace(u"skola_"_s, u"chybi_"_s),
         Access::Read, "SELECT 1",
         u"k databázovému serveru se nelze připojit: neběží, není dostupný, nebo odmítl "
         u"přihlášení"_s},
        {"a statement the server cannot read", school, Access::Read, "SELEKT 1",
         u"databázový server ohlásil chybu 42601"_s},
    };
    for (const auto& [name, location, access, statement, expected] : cases) {
        EXPECT_EQ(outcome(location, access, QString::fromUtf8(statement)), expected) << name;
    }
}

// The location decides the engine; a server's address is taken apart so that every part
// reaches the server, and a password never travels in it. The error is a prefix; none when
// only the server can tell.
TEST(ServerLocation, TellsAServerFromAFileAndRefusesWhatCannotBeUsed)
{
    const QString unreachable = u"k databázovému serveru se nelze připojit"_s;
    const QString password =
        u"heslo nepatří do adresy databáze, ale do souboru hesel (~/.pgpass)"_s;
    const QString malformed = u"adresa databázového serveru %1 je chybná"_s;
    const std::tuple<const char*, bool, QString> cases[] = {
        {"/srv/skola/skola.sqlite", false, {}},
        {"postgresql.sqlite", false, {}},
        {"postgresql://nikde.invalid/skola?connect_timeout=2", true, unreachable},
        {"postgres://nikde.invalid/skola?connect_timeout=2", true, unreachable},
        {"service=neznama_sluzba", true, unreachable},
        {"service=", true, malformed.arg(u"service="_s)},
        {"postgresql://zak:tajne@server/skola", true, password},
        {"postgresql://server/skola?password=tajne", true, password},
        {"postgresql://server/skola?sslmode=disable%3Bhost%3Dx", true,
         malformed.arg(u"postgresql://server/skola?sslmode=disable%3Bhost%3Dx"_s)},
        {"postgresql://server/skola?Host=x", true,
         malformed.arg(u"postgresql://server/skola?Host=x"_s)},
    };
    for (const auto& [text, server, openError] : cases) {
        const QString location = QString::fromUtf8(text);
        EXPECT_EQ(isServerLocation(location), server) << text;
        EXPECT_EQ(schoolDatabaseMayExist(location), server) << text;
        if (!openError.isEmpty()) {
            EXPECT_TRUE(SchoolConnection(location, Access::Read).openError().startsWith(openError))
                << text;
        }
    }
}

} // namespace
} // namespace voltmetr
