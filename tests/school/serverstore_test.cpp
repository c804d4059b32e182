#include "school/failurereason.h"
#include "school/resultsstore.h"
#include "school/schooldatabase.h"
#include "support/throwawayserver.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace voltmetr {
namespace {

using namespace Qt::StringLiterals;
using testing::ThrowawayServer;
using Access = SchoolConnection::Access;

// What the statement gives on a connection of its own: every field of every row, the fields
// parted by blanks and the rows by "|", or the Czech reason it failed.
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

// A fresh school database on the test server, made the way the teacher's tool makes it, as the
// administrator and the pupils' computers reach it.
class ServerDatabaseTest : public ::testing::Test
{
protected:
    QString admin(const QString& statement) const
    {
        return outcome(m_location, Access::Write, statement);
    }

    const QString m_location = ThrowawayServer::newSchool();
    const QString m_pupils = ThrowawayServer::asPupils(m_location);
};

TEST_F(ServerDatabaseTest, ReadsPupilsInTheOrderTheyWereAddedAndKeepsTimesExact)
{
    ASSERT_EQ(
        admin(
            uR"(INSERT INTO "Zaci" VALUES ('Žák', '2.B'), ('Adámek', '2.B'), ('Černý', '2.B'))"_s),
        u""_s);
    const ResultsStore store(m_pupils);
    const PupilsRead read = store.readPupils();
    ASSERT_EQ(read.error.toStdString(), "");
    QStringList surnames;
    for (const Profile& pupil : read.pupils) {
        surnames << pupil.surname + u' ' + pupil.className;
    }
    EXPECT_EQ(surnames.join(u", "_s).toStdString(), "Žák 2.B, Adámek 2.B, Černý 2.B");

    // 0.3472222 days is 8:20:00, which a server's single-precision REAL would round to 8:19:59.
    EXPECT_TRUE(
        store.appendRun({u"Černý"_s, u"2.B"_s, 17, 3, 0.3472222222222222, 0.4, 46360.0, u"z"_s, 2})
            .stored());
    EXPECT_TRUE(
        store.appendRun({u"Černý"_s, u"2.C"_s, 5, 0, 0.5, 0.6, 46361.0, u"z"_s, 2}).stored());
    EXPECT_EQ(admin(uR"(SELECT "Trida", "CasStrt", "Datum" FROM "Prehled " ORDER BY rowid)"_s)
                  .toStdString(),
              "2.B 0.3472222222222222 46360|2.C 0.5 46361");
}

// The pupils' role reads the pupils and adds and reads results; a pupil's computer can change
// nothing else, neither its own results nor anyone else's. Each other failure is made to happen
// for real; the reason is the Czech one, whole, whatever language the server speaks.
TEST_F(ServerDatabaseTest, EachConnectionDoesOnlyWhatItMayAndNamesFailuresInCzech)
{
    const auto pupil = [&](const char* statement) {
        return outcome(m_pupils, Access::Write, QString::fromUtf8(statement));
    };
    const auto reading = [&](const QString& location, const char* statement) {
        return outcome(location, Access::Read, QString::fromUtf8(statement));
    };
    const char* const denied = "k databázi není povolen přístup";
    // Run in this order, each on a connection of its own.
    const struct
    {
        const char* name;
        QString outcome;
        const char* expected;
    } cases[] = {
        {"the administrator adds a pupil",
         admin(uR"(INSERT INTO "Zaci" VALUES ('Novák', '2.B'))"_s), ""},
        {"the administrator adds a result",
         admin(uR"(INSERT INTO "Prehled " ("Prijmeni", "Spravne") VALUES ('Novák', 3))"_s), ""},
        {"pupils read the pupils", pupil(R"(SELECT "Prijmeni", "Trida" FROM "Zaci")"), "Novák 2.B"},
        {"pupils add a result",
         pupil(R"(INSERT INTO "Prehled " ("Prijmeni", "Spravne") VALUES ('Novák', 1))"), ""},
        {"pupils read the results", pupil(R"(SELECT SUM("Spravne") FROM "Prehled ")"), "4"},
        {"pupils raise a result", pupil(R"(UPDATE "Prehled " SET "Spravne" = 99)"), denied},
        {"pupils delete a result", pupil(R"(DELETE FROM "Prehled ")"), denied},
        {"pupils empty the results", pupil(R"(TRUNCATE "Prehled ")"), denied},
        {"pupils add a pupil", pupil(R"(INSERT INTO "Zaci" VALUES ('Host', '2.B'))"), denied},
        {"pupils rename a pupil", pupil(R"(UPDATE "Zaci" SET "Prijmeni" = 'X')"), denied},
        {"pupils drop the results", pupil(R"(DROP TABLE "Prehled ")"), denied},
        {"pupils change the table", pupil(R"(ALTER TABLE "Prehled " ADD "Bonus" INTEGER)"), denied},
        {"pupils create a table", pupil(R"(CREATE TABLE "Prehled2" ("Prijmeni" TEXT))"), denied},
        // A pupil who could mark a report as stored would keep the teacher from storing it.
        {"pupils mark a report as stored", pupil(R"(INSERT INTO "Zpravy" VALUES ('x'))"), denied},
        {"pupils read the stored reports", pupil(R"(SELECT COUNT(*) FROM "Zpravy")"), denied},
        {"a read on a reading connection",
         reading(m_location, R"(SELECT "Prijmeni", "Trida" FROM "Zaci")"), "Novák 2.B"},
        {"a write on a reading connection", reading(m_location, R"(DELETE FROM "Zaci")"),
         "do databáze nelze zapisovat, je jen pro čtení"},
        {"a column the table lacks", reading(m_location, R"(SELECT "Bonus" FROM "Zaci")"),
         "v databázi chybí sloupec"},
        {"a database the server lacks",
         reading(QString(m_location).replace(u"skola_"_s, u"chybi_"_s), "SELECT 1"),
         "k databázovému serveru se nelze připojit: neběží, není dostupný, nebo odmítl "
         "přihlášení"},
        {"a statement the server cannot read", reading(m_location, "SELEKT 1"),
         "databázový server ohlásil chybu 42601"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.outcome.toStdString(), c.expected) << c.name;
    }
}

TEST(ServerSchema, TheCheckNamesWhatIsMissing)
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
        SchoolConnection connection(ThrowawayServer::newSchool(), Access::Write);
        QSqlQuery change(connection.db());
        ASSERT_TRUE(change.exec(QString::fromUtf8(c.change))) << c.name;
        EXPECT_EQ(checkSchoolSchema(connection.db()).toStdString(), c.reason) << c.name;
    }
}

// The location decides the engine; a server's address is taken apart so that every part
// reaches the server, and a password never travels in it. The error is a prefix; none when
// only the server can tell.
TEST(ServerLocation, TellsAServerFromAFileAndRefusesWhatCannotBeUsed)
{
    const char* const unreachable = "k databázovému serveru se nelze připojit";
    const char* const password = "heslo nepatří do adresy databáze";
    const char* const malformed = "adresa databázového serveru";
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"/srv/skola/skola.sqlite", false, nullptr},
        {"postgresql.sqlite", false, nullptr},
        {"postgresql://nikde.invalid/skola?connect_timeout=2", true, unreachable},
        {"postgres://nikde.invalid/skola?connect_timeout=2", true, unreachable},
        {"service=neznama_sluzba", true, unreachable},
        {"service=", true, "adresa databázového serveru service= je chybná"},
        {"postgresql://zak:tajne@server/skola", true, password},
        {"postgresql://server/skola?password=tajne", true, password},
        {"postgresql://server/skola?sslmode=disable%3Bhost%3Dx", true, malformed},
        {"postgresql://server/skola?Host=x", true, malformed},
    };
    for (const auto& [text, server, openError] : cases) {
        const QString location = QString::fromUtf8(text);
        EXPECT_EQ(isServerLocation(location), server) << text;
        EXPECT_EQ(schoolDatabaseMayExist(location), server) << text;
        if (openError) {
            SchoolConnection connection(location, Access::Read);
            EXPECT_TRUE(connection.openError().startsWith(QString::fromUtf8(openError)))
                << text << ": " << connection.openError().toStdString();
        }
    }
}

} // namespace
} // namespace voltmetr
