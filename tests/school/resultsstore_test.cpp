#include "school/failurereason.h"
#include "school/resultsstore.h"
#include "school/schoolschema.h"
#include "school/serverrights.h"
#include "school/tasklogstore.h"
#include "support/schoolfile.h"
#include "support/throwawayserver.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace voltmetr {
namespace {

using namespace Qt::StringLiterals;
using testing::ThrowawayServer;
using Access = SchoolConnection::Access;

const QString busy = u"databázi právě zamyká jiný počítač a neuvolnil ji včas"_s;
const QString missingFile = u"soubor databáze nejde otevřít: chybí, nebo k němu není přístup"_s;
const QString novakova = u"žáka „Nováková“ (třída „2.B“, přihlášen jako „novakova“)"_s;

// Nováková's run unless another pupil is named. 0.3472222 days is 8:20:00, which a server's
// single-precision REAL would round to 8:19:59.
ResultRow runOf(int right, int wrong, const QString& surname = u"Nováková"_s,
                const QString& className = u"2.B"_s, const QString& login = u"novakova"_s)
{
    return {surname, className, right, wrong, 0.3472222222222222, 0.4, 46360, login, 2};
}

// What the statement, run as it stands, gives on a connection of its own: every field of every
// row, parted by blanks, or the Czech reason it failed.
QString outcome(const QString& location, Access access, const QString& statement)
{
    SchoolConnection connection(location, access);
    QSqlQuery query(connection.db());
    if (!connection.openError().isEmpty() || !query.exec(statement)) {
        return connection.openError().isEmpty() ? databaseFailureReason(query.lastError())
                                                : connection.openError();
    }
    QStringList fields;
    while (query.next()) {
        for (int i = 0; i < query.record().count(); ++i) {
            fields << query.value(i).toString();
        }
    }
    return fields.join(u' ');
}

// The store's warnings (category voltmetr.database), from any thread, while kept.
std::mutex warningsMutex;
QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::lock_guard lock(warningsMutex);
    if (type == QtWarningMsg && qstrcmp(context.category, "voltmetr.database") == 0) {
        warnings << message;
    }
}

// The warnings about the pupil since the last call, which stops keeping them.
QString warningsAbout(const QString& pupil)
{
    qInstallMessageHandler(nullptr);
    const std::lock_guard lock(warningsMutex);
    return std::exchange(warnings, {}).filter(pupil).join(u'\n');
}

// The location reached through the test run's PgBouncer in that mode, which pools as the
// district's example does, with two server connections for each school and one second's wait.
QString throughPooler(const QString& location, const QString& mode = u"session"_s)
{
    const QString server = qEnvironmentVariable("VOLTMETR_TEST_SERVER");
    return QString(location).replace(server, server + u'-' + mode);
}

// An empty school database on each engine, with the administrator's connection. The file's
// path has blanks, diacritics, and "#" and "?" that a URI would cut off; on the server the
// program works as the pupils' role, straight or through the pooler in session mode.
class SchoolDatabaseTest : public ::testing::TestWithParam<const char*>
{
protected:
    const bool m_server = qstrcmp(GetParam(), "File") != 0;
    testing::SchoolFile m_admin{u"Školní data #1?x=y%20.sqlite"_s,
                                m_server ? ThrowawayServer::newDatabase() : QString()};
    QString m_location = !m_server ? m_admin.path()
                         : qstrcmp(GetParam(), "Pooler")
                             ? ThrowawayServer::asPupils(m_admin.path())
                             : throughPooler(ThrowawayServer::asPupils(m_admin.path()));
};

INSTANTIATE_TEST_SUITE_P(EveryEngine, SchoolDatabaseTest,
                         ::testing::Values("File", "Server", "Pooler"),
                         [](const auto& engine) { return engine.param; });

// The run is stored whole, its start to the second, but without class and login name, as on a
// computer that could not tell the login name: those fields, and an empty surname, are kept as
// empty text, never NULL, so that the totals of a pupil listed without surname count the run
// just stored.
TEST_P(SchoolDatabaseTest, TotalsAddEveryRunOfTheSurnameThisOneIncluded)
{
    const QVariant null(QMetaType::fromType<int>());
    const std::tuple<const char*, QString, PupilTotals> cases[] = {
        {"two pupils of one surname share totals, a NULL count adds 0",
         u"Novák"_s,
         {10 + 5 + 4, 2 + 3 + 1}},
        {"a surname with a semicolon is its own", u"Novák;ml."_s, {1 + 4, 1 + 1}},
        {"the surname is compared exactly", u"novák"_s, {4, 1}},
        {"no surname at all: the runs stored under an empty one", QString(), {3 + 4, 2 + 1}},
    };
    for (const auto& [name, surname, expected] : cases) {
        m_admin.exec(uR"(DELETE FROM "Prehled ")"_s);
        m_admin.addResult(u"Novák"_s, 10, 2);
        m_admin.addResult(u"Novák"_s, 5, null); // the other Novák, of another class
        m_admin.addResult(u"Novák"_s, null, 3);
        m_admin.addResult(u"Novák;ml."_s, 1, 1);
        m_admin.addResult(u""_s, 3, 2);
        m_admin.addResult(QVariant(QMetaType::fromType<QString>()), 10, 10); // belongs to no pupil
        const RunStored stored = ResultsStore(m_location).appendRun(runOf(4, 1, surname, {}, {}));
        EXPECT_EQ(stored.totals, expected) << name << ": " << stored.error.toStdString();
        const QVariantList row = m_admin.resultRows().back();
        EXPECT_EQ(QVariantList({row[0], row[0].isNull(), row[1].isNull(), row[4], row[7].isNull()}),
                  QVariantList({surname, false, false, 0.3472222222222222, false}))
            << name << ": surname, whether it, class or login is NULL, the start";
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
        writers.emplace_back(std::make_unique<QProcess>())
            ->start(QStringLiteral(STORE_WRITER_PATH), {m_location, QString::number(w)});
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
    for (const QVariantList& row : m_admin.exec(
             uR"(SELECT "Prijmeni" || '|' || CAST("Spravne" AS TEXT) FROM "Prehled ")"_s)) {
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
    ASSERT_TRUE(ResultsStore(m_location).appendRun(runOf(1, 2), first).stored());
    ASSERT_TRUE(
        ResultsStore(m_location).appendRun(runOf(0, 0, u"Malý"_s, u"3.A"_s), second).stored());
    using ByPupil = std::map<QString, std::vector<TaskRecord>>;
    const std::pair<QString, ByPupil> cases[] = {
        {u""_s, {{u"Nováková 2.B"_s, first}, {u"Malý 3.A"_s, second}}},
        {u"2.B"_s, {{u"Nováková 2.B"_s, first}}},
        {u"3.A"_s, {{u"Malý 3.A"_s, second}}},
    };
    for (const auto& [pupilClass, expected] : cases) {
        ByPupil byPupil;
        ASSERT_EQ(readTaskLog(m_admin.database(), pupilClass,
                              [&](const LoggedTask& logged) {
                                  byPupil[logged.surname + u' ' + logged.className].push_back(
                                      logged.task);
                              }),
                  QString());
        EXPECT_EQ(byPupil, expected) << pupilClass.toStdString();
    }
}

// A database made before the task log existed, or whose task table lost a column, still takes
// the run and its totals; the task log is left out and the administrator told why.
TEST_P(SchoolDatabaseTest, AnOlderDatabaseTakesTheRunWithoutItsTasks)
{
    const QString withoutTasks = u"Výsledek %1 se uložil bez záznamu úloh: "_s.arg(novakova);
    const std::tuple<QString, QString> cases[] = {
        {uR"(DROP TABLE "Ulohy")"_s, u"v databázi chybí tabulka „Ulohy“. Tabulku úloh doplní "
                                     u"příkaz „voltmetr-ucitel aktualizuj“."_s},
        {uR"(ALTER TABLE "Ulohy" DROP COLUMN "Sekund")"_s,
         u"v tabulce „Ulohy“ chybí sloupec „Sekund“."_s},
    };
    for (const auto& [damage, warning] : cases) {
        // The task table as the teacher's tool adds it to an older database, then damaged.
        m_admin.exec(uR"(DELETE FROM "Prehled ")"_s);
        m_admin.exec(uR"(DROP TABLE IF EXISTS "Ulohy")"_s);
        ASSERT_EQ(addTaskLogTable(m_admin.database()), QString());
        if (m_server) { // a server's database made before the store function, as it was
            m_admin.exec(u"DROP FUNCTION IF EXISTS voltmetr_uloz_beh"_s);
            m_admin.exec(uR"(GRANT SELECT, INSERT ON "Prehled ", "Ulohy" TO %1)"_s.arg(
                schoolRolesOf(QUrl(m_admin.path()).path().mid(1)).pupils));
        }
        EXPECT_TRUE(taskLogReadable(m_admin.database()));
        m_admin.exec(damage);
        EXPECT_FALSE(taskLogReadable(m_admin.database())) << damage.toStdString();
        qInstallMessageHandler(keepWarning);
        const RunStored stored =
            ResultsStore(m_location).appendRun(runOf(1, 1), std::vector<TaskRecord>(2));
        EXPECT_EQ(std::tuple(stored.totals, m_admin.resultRows().size(), warningsAbout(novakova)),
                  std::tuple(std::optional(PupilTotals{1, 1}), 1u, withoutTasks + warning))
            << stored.error.toStdString();
    }
}

// Sign-in makes no database of a mistyped path and names the table a database from elsewhere
// lacks; a reading connection changes nothing.
TEST_P(SchoolDatabaseTest, SignInNamesWhatIsMissingAndAReaderChangesNothing)
{
    const QString missing = m_admin.folder() + u"/chybi.sqlite"_s;
    EXPECT_EQ(ResultsStore(missing).readPupils().error, missingFile);
    EXPECT_FALSE(QFile::exists(missing));
    m_admin.exec(uR"(ALTER TABLE "Prehled " RENAME TO "Prehled")"_s);
    EXPECT_EQ(ResultsStore(m_location).readPupils().error,
              u"v databázi chybí tabulka „Prehled “"_s);
    EXPECT_EQ(outcome(m_admin.path(), Access::Read, uR"(DELETE FROM "Zaci")"_s),
              u"do databáze nelze zapisovat, je jen pro čtení"_s);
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
        ASSERT_EQ(std::tuple(read.error, read.pupils.size()), std::tuple(QString(), 1u)) << kill;
    }
    const RunStored stored = ResultsStore(file.path()).appendRun(runOf(7, 0, u"Novák"_s));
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
    // Whether the file is missing, how long another writer holds it (0 not at all), the save's
    // budget, the fall-back line's reason (empty when the run is stored).
    const std::tuple<const char*, bool, int, int, QString> cases[] = {
        {"stored at once", false, 0, 10'000, {}},
        {"the file is missing", true, 0, 10'000, missingFile},
        {"held by another for a while", false, 1000, 10'000, {}},
        {"held by another for good", false, forGood, 300, busy},
    };
    for (const auto& [name, fileMissing, heldMs, budgetMs, reason] : cases) {
        testing::SchoolFile file;
        qInstallMessageHandler(keepWarning);
        const QString location = fileMissing ? file.folder() + u"/chybi.sqlite"_s : file.path();
        if (heldMs != 0) {
            ASSERT_EQ(beginWriting(file.database()), QString()) << name;
        }
        auto saving = std::async(std::launch::async, [&, budget = budgetMs] {
            return ResultsStore(location, budget).appendRun(runOf(1, 0));
        });
        if (heldMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
            ASSERT_EQ(commitWriting(file.database()), QString()) << name;
        }
        const RunStored stored = saving.get();
        if (heldMs == forGood) {
            ASSERT_EQ(commitWriting(file.database()), QString()) << name;
        }
        EXPECT_EQ(stored.stored(), reason.isEmpty()) << name;
        QStringList expected;
        if (heldMs != 0) {
            expected << u"Ukládání výsledku %1 do databáze %2 muselo čekat na jiné počítače: "
                        u"pokusů N, celkem N ms."_s.arg(novakova, location);
        }
        if (!reason.isEmpty()) {
            expected << u"Výsledek %1 se do databáze %2 neuložil, žák ho dostal jako zakódovanou "
                        u"zprávu pro vyučujícího. Důvod: %3"_s.arg(novakova, location, reason);
        }
        // The counts are what the save measured: only their form is the log's.
        static const QRegularExpression counts(u"pokusů [1-9]\\d*, celkem [1-9]\\d* ms"_s);
        EXPECT_EQ(warningsAbout(novakova).replace(counts, u"pokusů N, celkem N ms"_s),
                  expected.join(u'\n'))
            << name;
    }
}

// Every pupil connects with the same rights, so every pupil is a possible attacker of the
// others. What a pupil may still do to the shared role (its own defaults) changes nothing for the
// class: sign-in and saves go on. Everything else is refused: the pupils read the class list and
// store runs through the one function, nothing more, and reach no other school's database. The
// reason is the Czech one, whole, whatever language the server speaks.
TEST(ServerDatabase, NoPupilCanHarmTheOthers)
{
    const QString school = ThrowawayServer::newSchool();
    const QString pupils = ThrowawayServer::asPupils(school);
    const QString otherSchool = ThrowawayServer::newSchool();
    QString intoOtherSchool = pupils;
    intoOtherSchool.replace(QUrl(school).path(), QUrl(otherSchool).path());
    EXPECT_EQ(outcome(school, Access::Write, uR"(INSERT INTO "Zaci" VALUES ('Novák', '2.B'))"_s),
              u""_s);
    for (const char* statement : {
             "ALTER ROLE CURRENT_USER SET default_transaction_read_only = on",
             "ALTER ROLE CURRENT_USER SET statement_timeout = 1",
             "ALTER ROLE CURRENT_USER SET lock_timeout = 1",
             "ALTER ROLE CURRENT_USER SET idle_in_transaction_session_timeout = 1",
             "ALTER ROLE CURRENT_USER SET default_transaction_isolation = 'serializable'",
             "ALTER ROLE CURRENT_USER SET search_path = nikde",
         }) {
        EXPECT_EQ(outcome(pupils, Access::Write, QString::fromUtf8(statement)), u""_s) << statement;
    }
    const QString denied = u"k databázi není povolen přístup"_s;
    const std::tuple<QString, const char*, QString> refused[] = {
        {pupils, R"(UPDATE "Prehled " SET "Spravne" = 99)", denied},
        {pupils, R"(DELETE FROM "Prehled ")", denied},
        {pupils, R"(TRUNCATE "Prehled ")", denied},
        {pupils, R"(SELECT COUNT(*) FROM "Prehled ")", denied},
        {pupils, R"(INSERT INTO "Prehled " (rowid) OVERRIDING SYSTEM VALUE VALUES (1))", denied},
        {pupils, R"(INSERT INTO "Ulohy" ("Beh") VALUES (1))", denied},
        {pupils, R"(INSERT INTO "Behy" VALUES ('x', 1))", denied},
        {pupils, R"(INSERT INTO "Zaci" VALUES ('Host', '2.B'))", denied},
        {pupils, R"(UPDATE "Zaci" SET "Prijmeni" = 'X')", denied},
        {pupils, R"(CREATE TABLE "P2" ("Prijmeni" TEXT))", denied},
        {pupils, "CREATE TEMP TABLE t (x int)", denied},
        {pupils, "CREATE FUNCTION pg_temp.f() RETURNS int LANGUAGE sql AS 'SELECT 1'", denied},
        // A pupil who could mark a report as stored would keep the teacher from storing it.
        {pupils, R"(INSERT INTO "Zpravy" VALUES ('x'))", denied},
        {intoOtherSchool, "SELECT 1",
         u"databázový server odmítl přihlášení; správce ho povolí v pg_hba.conf, žákům bez hesla "
         u"(peer, cert nebo gss)"_s},
        {school, "SELEKT 1", u"databázový server ohlásil chybu 42601"_s},
    };
    for (const auto& [location, statement, reason] : refused) {
        EXPECT_EQ(outcome(location, Access::Write, QString::fromUtf8(statement)), reason)
            << statement;
    }
    const PupilsRead signIn = ResultsStore(pupils).readPupils();
    EXPECT_EQ(std::tuple(signIn.error, signIn.pupils.size()), std::tuple(QString(), 1u));
    for (const int run : {1, 2}) {
        const RunStored stored =
            ResultsStore(pupils).appendRun(runOf(run, 1, u"Novák"_s), std::vector<TaskRecord>(2));
        EXPECT_EQ(stored.totals, (PupilTotals{run == 1 ? 1 : 3, run}))
            << stored.error.toStdString();
    }
    EXPECT_EQ(outcome(school, Access::Read, uR"(SELECT COUNT(*) FROM "Ulohy")"_s), u"4"_s);
    // A login that may read the class list but not store a run is told so at sign-in.
    const QString database = QUrl(school).path().mid(1);
    const QString reader = database + u"_ctenar"_s;
    outcome(school, Access::Write,
            uR"(CREATE ROLE %1 LOGIN; GRANT CONNECT ON DATABASE %2 TO %1; GRANT USAGE ON SCHEMA
                public TO %1; GRANT SELECT ON "Zaci" TO %1)"_s.arg(reader, database));
    EXPECT_EQ(ResultsStore(QString(pupils).replace(schoolRolesOf(database).pupils, reader))
                  .readPupils()
                  .error,
              u"uživatel %1 nesmí do školní databáze ukládat výsledky (správce ho přidá do role "
              u"žáků této databáze)"_s.arg(reader));
}

// A database made when every school on a server shared the roles voltmetr_zak and
// voltmetr_ucitel, which owned and wrote the tables themselves, keeps working; the upgrade gives
// it its own roles and the store function, says so, and the lab's login then stores runs only
// through the function.
TEST(ServerDatabase, AnOlderSchoolKeepsItsLoginsAndGetsTheNewRights)
{
    const QString school = ThrowawayServer::newSchool();
    const QString database = QUrl(school).path().mid(1);
    EXPECT_EQ(outcome(school, Access::Write, uR"(
        DROP FUNCTION voltmetr_uloz_beh; DROP TABLE "Behy";
        ALTER TABLE "Ulohy" DROP CONSTRAINT "Ulohy_Beh_fkey";
        ALTER TABLE "Prehled " DROP CONSTRAINT "Prehled _pkey";
        DO $$BEGIN CREATE ROLE voltmetr_zak LOGIN; CREATE ROLE voltmetr_ucitel LOGIN;
        EXCEPTION WHEN duplicate_object THEN NULL; END$$;
        GRANT CONNECT ON DATABASE %1 TO voltmetr_zak; GRANT USAGE ON SCHEMA public TO voltmetr_zak;
        ALTER TABLE "Zaci" OWNER TO voltmetr_ucitel; ALTER TABLE "Prehled " OWNER TO voltmetr_ucitel;
        ALTER TABLE "Ulohy" OWNER TO voltmetr_ucitel; GRANT SELECT ON "Zaci" TO voltmetr_zak;
        GRANT SELECT, INSERT ON "Prehled ", "Ulohy" TO voltmetr_zak)"_s.arg(database)),
              u""_s);
    const QString lab = QString(ThrowawayServer::asPupils(school))
                            .replace(schoolRolesOf(database).pupils, u"voltmetr_zak"_s);
    EXPECT_EQ(ResultsStore(lab).appendRun(runOf(2, 0)).totals, (PupilTotals{2, 0}));
    SchoolConnection admin(school, Access::Write);
    QStringList changes;
    EXPECT_EQ(bringServerRightsUpToDate(admin.db(), changes), QString());
    EXPECT_EQ(
        changes.join(u'\n'),
        u"Každý běh má jedinečné číslo a každá úloha patří k běhu, který v databázi je.\n"
        u"Role voltmetr_zak, společná všem školám na serveru, dostala práva role %1_zak; "
        u"žáci se tak přihlašují dál. Aby do databáze jiné školy nemohli, přihlašujte je "
        u"jako %1_zak a pak roli odeberte: REVOKE %1_zak FROM voltmetr_zak.\n"
        u"Tabulky patří roli %1_ucitel; učitel se může přihlašovat dál jako voltmetr_ucitel.\n"
        u"Žáci ukládají běh jen funkcí voltmetr_uloz_beh, která ho uloží celý a jednou; do "
        u"tabulek sami nezapisují a nečtou z nich, dočasné tabulky nevytvoří a do databáze "
        u"se připojí jen role %1_zak a %1_ucitel."_s.arg(database));
    EXPECT_EQ(ResultsStore(lab).appendRun(runOf(1, 1)).totals, (PupilTotals{3, 1}));
    EXPECT_EQ(outcome(lab, Access::Write, uR"(INSERT INTO "Prehled " ("Spravne") VALUES (9))"_s),
              u"k databázi není povolen přístup"_s);
}

// Stands between the pupils' computer and the server on a socket of its own, and cuts the
// connection at the moment the server answers the store function's call: the server has stored
// the run, the computer never hears so. Later connections it passes on whole.
class CutAfterCommit
{
public:
    explicit CutAfterCommit(const QString& serverFolder)
    {
        m_listener = socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un own = address(m_folder.path());
        EXPECT_EQ(bind(m_listener, reinterpret_cast<const sockaddr*>(&own), sizeof own), 0);
        listen(m_listener, 4);
        m_relay = std::thread([this, serverFolder] {
            for (pollfd waiting{m_listener, POLLIN, 0}; !m_stop; waiting.revents = 0) {
                if (poll(&waiting, 1, 20) == 1) {
                    relay(accept(m_listener, nullptr, nullptr), address(serverFolder));
                }
            }
        });
    }
    ~CutAfterCommit()
    {
        m_stop = true;
        m_relay.join();
        close(m_listener);
    }
    QString folder() const { return m_folder.path(); }
    bool cut() const { return m_cut; }

private:
    static sockaddr_un address(const QString& folder)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(folder + u"/.s.PGSQL.5432"_s).constData(),
                 sizeof address.sun_path);
        return address;
    }
    void relay(int client, const sockaddr_un& serverAddress)
    {
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        connect(server, reinterpret_cast<const sockaddr*>(&serverAddress), sizeof serverAddress);
        for (pollfd ends[] = {{client, POLLIN, 0}, {server, POLLIN, 0}}; !m_stop;) {
            if (poll(ends, 2, 20) < 1) {
                continue;
            }
            const bool fromServer = (ends[1].revents & (POLLIN | POLLHUP)) != 0;
            char bytes[65536];
            const ssize_t size = read(fromServer ? server : client, bytes, sizeof bytes);
            const bool answer = QByteArrayView(bytes, std::max<ssize_t>(size, 0))
                                    .contains(QByteArrayView("spravne_celkem"));
            if (size <= 0 || (fromServer && answer && !m_cut.exchange(true))) {
                break;
            }
            EXPECT_EQ(write(fromServer ? client : server, bytes, size_t(size)), size);
        }
        close(server);
        close(client);
    }

    QTemporaryDir m_folder;
    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cut{false};
    std::thread m_relay;
};

// A connection that breaks after the server stored the run leaves the computer not knowing
// whether it was stored. The save asks again on a new connection within its budget and is told
// the run is there: stored once, and the pupil told so rather than handed a report.
TEST(ServerDatabase, ASaveCutOffAfterItsCommitIsStoredOnceAndReportedStored)
{
    const QString school = ThrowawayServer::newSchool();
    const CutAfterCommit cutter(qEnvironmentVariable("VOLTMETR_TEST_SERVER"));
    const QString throughCutter =
        QString(ThrowawayServer::asPupils(school))
            .replace(qEnvironmentVariable("VOLTMETR_TEST_SERVER"), cutter.folder());
    const RunStored stored =
        ResultsStore(throughCutter).appendRun(runOf(4, 1), std::vector<TaskRecord>(3));
    EXPECT_TRUE(cutter.cut());
    EXPECT_EQ(stored.totals, (PupilTotals{4, 1})) << stored.error.toStdString();
    EXPECT_EQ(outcome(school, Access::Read,
                      uR"(SELECT (SELECT COUNT(*) FROM "Prehled "), COUNT(*) FROM "Ulohy")"_s),
              u"1 3"_s);
}

// Every case of SchoolDatabaseTest goes through the pooler in session mode too. A save that waits
// in its queue longer than the pooler allows is tried again, and when its budget is spent the
// pupil reads that the server is busy. A pooler in transaction mode is named at sign-in.
TEST(ServerDatabase, APoolerKeepingASaveWaitingIsBusyAndOneInTransactionModeIsNamed)
{
    const QString pupils = ThrowawayServer::asPupils(ThrowawayServer::newSchool());
    const SchoolConnection first(throughPooler(pupils), Access::Read),
        second(throughPooler(pupils), Access::Read); // both of the school's server connections
    qInstallMessageHandler(keepWarning);
    EXPECT_EQ(ResultsStore(throughPooler(pupils), 2500).appendRun(runOf(9, 9)).error,
              u"databázový server je právě přetížený nebo se spouští a další spojení nepřijal"_s);
    EXPECT_TRUE(warningsAbout(novakova).contains(u"muselo čekat"_s)) << "tried again";
    EXPECT_EQ(ResultsStore(throughPooler(pupils, u"transaction"_s)).readPupils().error,
              transactionPoolingReason());
}

// A school file opens by a URI with no host, as SQLite wants it: a file on a Windows share keeps
// both slashes of its path, a drive's path gets the slash a URI's path begins with.
TEST(FileLocation, OpensByAUriWithoutAHost)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/srv/škola/a b#1.sqlite", "file:///srv/%C5%A1kola/a%20b%231.sqlite?mode=rw"},
        {"//server/sdilene/skola.sqlite", "file:////server/sdilene/skola.sqlite?mode=rw"},
        {"C:/Skola/skola.sqlite", "file:///C:/Skola/skola.sqlite?mode=rw"},
    };
    for (const auto& [path, uri] : cases) {
        EXPECT_EQ(sqliteFileUri(QString::fromUtf8(path)), QString::fromUtf8(uri)) << path;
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
    const std::tuple<const char*, QString> cases[] = {
        {"postgresql.sqlite", {}}, // a file
        {"postgresql://nikde.invalid/skola?connect_timeout=2", unreachable},
        {"postgres://nikde.invalid/skola?connect_timeout=2", unreachable},
        {"service=neznama_sluzba", unreachable},
        {"service=", malformed},
        {"postgresql://zak:tajne@server/skola", password},
        {"postgresql://server/skola?password=tajne", password},
        {"postgresql://server/skola?sslmode=disable%3Bhost%3Dx", malformed},
        {"postgresql://server/skola?Host=x", malformed},
    };
    for (const auto& [text, openError] : cases) {
        const QString location = QString::fromUtf8(text);
        const bool server = !openError.isEmpty();
        EXPECT_EQ(std::tuple(isServerLocation(location), schoolDatabaseMayExist(location)),
                  std::tuple(server, server))
            << text;
        if (server) { // a file's location is not opened: it would be in the working folder
            const QString error = SchoolConnection(location, Access::Read).openError();
            EXPECT_TRUE(error.startsWith(QString(openError).replace(u"%1"_s, location))) << text;
        }
    }
}

} // namespace
} // namespace voltmetr
