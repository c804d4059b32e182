#include "results/failurereason.h"
#include "results/resultsstore.h"
#include "results/schooldatabase.h"
#include "support/throwawayserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <optional>

namespace voltmetr {
namespace {

using namespace Qt::StringLiterals;
using testing::ThrowawayServer;

// A fresh school database on the test server, made the way the teacher's tool makes it, with a
// connection of the administrator's own to change it behind the program's back.
class ServerDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_admin.emplace(m_location, SchoolConnection::Access::Write);
        ASSERT_EQ(m_admin->openError().toStdString(), "");
        ASSERT_EQ(createSchoolSchema(m_admin->db()).toStdString(), "");
    }

    // Whether the statement ran, on a connection of its own as the given user.
    static bool runsAs(const QString& location, const QString& statement)
    {
        SchoolConnection connection(location, SchoolConnection::Access::Write);
        EXPECT_EQ(connection.openError().toStdString(), "");
        QSqlQuery query(connection.db());
        return query.exec(statement);
    }

    QString m_location = ThrowawayServer::newDatabase();
    std::optional<SchoolConnection> m_admin;
};

TEST_F(ServerDatabaseTest, ReadsPupilsInTheOrderTheyWereAddedAndKeepsTimesExact)
{
    for (const char* pupil : {"Žák", "Adámek", "Černý"}) {
        ASSERT_TRUE(runsAs(m_location, u"INSERT INTO \"Zaci\" VALUES ('%1', '2.B')"_s.arg(
                                           QString::fromUtf8(pupil))));
    }
    const ResultsStore store(
        ThrowawayServer::locationAs(m_location, QString::fromLatin1(PupilsRole)));
    const PupilsRead read = store.readPupils();
    ASSERT_EQ(read.error.toStdString(), "");
    QStringList surnames;
    for (const Profile& pupil : read.pupils) {
        surnames << pupil.surname + u' ' + pupil.className;
    }
    EXPECT_EQ(surnames.join(u", "_s).toStdString(), "Žák 2.B, Adámek 2.B, Černý 2.B");

    // 0.3472222 days is 8:20:00, which a server's single-precision REAL would round to 8:19:59.
    ThrowawayServer::storeRunAsPupil(
        m_location, {u"Černý"_s, u"2.B"_s, 17, 3, 0.3472222222222222, 0.4, 46360.0, u"z"_s, 2});
    ThrowawayServer::storeRunAsPupil(m_location,
                                     {u"Černý"_s, u"2.C"_s, 5, 0, 0.5, 0.6, 46361.0, u"z"_s, 2});

    QSqlQuery rows(m_admin->db());
    ASSERT_TRUE(
        rows.exec(uR"(SELECT "Trida", "CasStrt", "Datum" FROM "Prehled " ORDER BY rowid)"_s));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), u"2.B"_s);
    EXPECT_EQ(rows.value(1).toDouble(), 0.3472222222222222);
    EXPECT_EQ(rows.value(2).toDouble(), 46360.0);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), u"2.C"_s);
}

// The pupils' role reads the pupils and adds and reads results; a pupil's computer can change
// nothing else, neither its own results nor anyone else's.
TEST_F(ServerDatabaseTest, ThePupilsRoleMayOnlyAddAndReadResults)
{
    ASSERT_TRUE(runsAs(m_location, u"INSERT INTO \"Zaci\" VALUES ('Novák', '2.B')"_s));
    ASSERT_TRUE(runsAs(m_location, u"INSERT INTO \"Prehled \" (\"Prijmeni\", \"Spravne\") "
                                   u"VALUES ('Novák', 3)"_s));
    const QString pupil = ThrowawayServer::locationAs(m_location, QString::fromLatin1(PupilsRole));
    const struct
    {
        const char* name;
        const char* statement;
        bool allowed;
    } cases[] = {
        {"read the pupils", R"(SELECT * FROM "Zaci")", true},
        {"add a result", R"(INSERT INTO "Prehled " ("Prijmeni", "Spravne") VALUES ('Novák', 1))",
         true},
        {"read the results", R"(SELECT SUM("Spravne") FROM "Prehled ")", true},
        {"raise a result", R"(UPDATE "Prehled " SET "Spravne" = 99)", false},
        {"delete a result", R"(DELETE FROM "Prehled ")", false},
        {"empty the results", R"(TRUNCATE "Prehled ")", false},
        {"add a pupil", R"(INSERT INTO "Zaci" VALUES ('Host', '2.B'))", false},
        {"rename a pupil", R"(UPDATE "Zaci" SET "Prijmeni" = 'X')", false},
        {"drop the results", R"(DROP TABLE "Prehled ")", false},
        {"change the table", R"(ALTER TABLE "Prehled " ADD "Bonus" INTEGER)", false},
        {"create a table", R"(CREATE TABLE "Prehled2" ("Prijmeni" TEXT))", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runsAs(pupil, QString::fromUtf8(c.statement)), c.allowed) << c.name;
    }
    QSqlQuery check(m_admin->db());
    ASSERT_TRUE(check.exec(uR"(SELECT COUNT(*), SUM("Spravne") FROM "Prehled ")"_s) &&
                check.next());
    EXPECT_EQ(check.value(0).toInt(), 2);
    EXPECT_EQ(check.value(1).toInt(), 4);
}

TEST_F(ServerDatabaseTest, TheSchemaCheckNamesWhatIsMissing)
{
    const struct
    {
        const char* name;
        const char* change;
        const char* reason;
    } cases[] = {
        {"complete", "SELECT 1", ""},
        {"a column dropped", R"(ALTER TABLE "Prehled " DROP "Chybne")",
         "v tabulce „Prehled “ chybí sloupec „Chybne“"},
        {"the blank dropped from the name", R"(ALTER TABLE "Prehled " RENAME TO "Prehled")",
         "v databázi chybí tabulka „Prehled “"},
        {"the pupils dropped", R"(DROP TABLE "Zaci")", "v databázi chybí tabulka „Zaci“"},
    };
    for (const auto& c : cases) {
        SchoolConnection connection(ThrowawayServer::newDatabase(),
                                    SchoolConnection::Access::Write);
        ASSERT_EQ(createSchoolSchema(connection.db()).toStdString(), "");
        QSqlQuery change(connection.db());
        ASSERT_TRUE(change.exec(QString::fromUtf8(c.change))) << c.name;
        EXPECT_EQ(checkSchoolSchema(connection.db()).toStdString(), c.reason) << c.name;
    }
}

TEST_F(ServerDatabaseTest, AReadingConnectionChangesNothing)
{
    SchoolConnection reading(m_location, SchoolConnection::Access::Read);
    ASSERT_EQ(reading.openError().toStdString(), "");
    QSqlQuery query(reading.db());
    EXPECT_FALSE(query.exec(u"INSERT INTO \"Zaci\" VALUES ('Novák', '2.B')"_s));
    EXPECT_TRUE(query.exec(u"SELECT * FROM \"Zaci\""_s));
}

// Each failure made to happen for real; the reason is the Czech one, whole, whatever language
// the server speaks.
TEST_F(ServerDatabaseTest, EachServerFailureIsNamedInCzech)
{
    const QString pupil = ThrowawayServer::locationAs(m_location, QString::fromLatin1(PupilsRole));
    const auto failure = [](const QString& location, SchoolConnection::Access access,
                            const char* statement) {
        SchoolConnection connection(location, access);
        if (!connection.openError().isEmpty()) {
            return connection.openError();
        }
        QSqlQuery query(connection.db());
        return query.exec(QString::fromUtf8(statement)) ? u"(provedeno)"_s
                                                        : databaseFailureReason(query.lastError());
    };
    const struct
    {
        const char* name;
        QString reason;
        const char* expected;
    } cases[] = {
        {"the pupils' role changing a result",
         failure(pupil, SchoolConnection::Access::Write, R"(UPDATE "Prehled " SET "Spravne" = 1)"),
         "k databázi není povolen přístup"},
        {"a write on a reading connection",
         failure(m_location, SchoolConnection::Access::Read, R"(DELETE FROM "Zaci")"),
         "do databáze nelze zapisovat, je jen pro čtení"},
        {"a column the table lacks",
         failure(m_location, SchoolConnection::Access::Read, R"(SELECT "Bonus" FROM "Zaci")"),
         "v databázi chybí sloupec"},
        {"a database the server lacks",
         failure(QString(m_location).replace(u"skola_"_s, u"chybi_"_s),
                 SchoolConnection::Access::Read, "SELECT 1"),
         "k databázovému serveru se nelze připojit: neběží, není dostupný, nebo odmítl "
         "přihlášení"},
        {"a statement the server cannot read",
         failure(m_location, SchoolConnection::Access::Read, "SELEKT 1"),
         "databázový server ohlásil chybu 42601"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.reason.toStdString(), c.expected) << c.name;
    }
}

// The location decides the engine; a server's address is taken apart so that every part
// reaches the server, and a password never travels in it.
TEST(ServerLocation, TellsAServerFromAFileAndRefusesWhatCannotBeUsed)
{
    const struct
    {
        const char* name;
        const char* location;
        bool server;
        const char* openError; // a prefix; "" when only the server can tell
    } cases[] = {
        {"file", "/srv/skola/skola.sqlite", false, nullptr},
        {"file named like a server", "postgresql.sqlite", false, nullptr},
        {"address", "postgresql://nikde.invalid/skola?connect_timeout=2", true,
         "k databázovému serveru se nelze připojit"},
        {"short address", "postgres://nikde.invalid/skola?connect_timeout=2", true,
         "k databázovému serveru se nelze připojit"},
        {"service", "service=neznama_sluzba", true, "k databázovému serveru se nelze připojit"},
        {"empty service", "service=", true, "adresa databázového serveru service= je chybná"},
        {"password in the address", "postgresql://zak:tajne@server/skola", true,
         "heslo nepatří do adresy databáze"},
        {"password as an option", "postgresql://server/skola?password=tajne", true,
         "heslo nepatří do adresy databáze"},
        {"option smuggling another", "postgresql://server/skola?sslmode=disable%3Bhost%3Dx", true,
         "adresa databázového serveru"},
        {"unknown kind of option", "postgresql://server/skola?Host=x", true,
         "adresa databázového serveru"},
    };
    for (const auto& c : cases) {
        const QString location = QString::fromUtf8(c.location);
        EXPECT_EQ(isServerLocation(location), c.server) << c.name;
        EXPECT_EQ(schoolDatabaseMayExist(location), c.server) << c.name;
        if (c.openError) {
            SchoolConnection connection(location, SchoolConnection::Access::Read);
            EXPECT_TRUE(connection.openError().startsWith(QString::fromUtf8(c.openError)))
                << c.name << ": " << connection.openError().toStdString();
        }
    }
}

} // namespace
} // namespace voltmetr
