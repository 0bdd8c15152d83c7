#pragma once

// Records on a temporary program folder with fixed seams, and a way to reach
// the store's file by SQL as an outside checker does.

#include "records/records.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace rad::test {

inline records::RecordsSeams fixedSeams(const QString& folder) {
    records::RecordsSeams seams;
    seams.origin = {QStringLiteral("laborant"), QStringLiteral("stanica-1"),
                    QStringLiteral("zelvan"), QStringLiteral("7.2.0"), folder};
    seams.utcNow = [] { return QDateTime(QDate(2024, 3, 1), QTime(9, 15, 30), QTimeZone::utc()); };
    seams.localNow = [] { return QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30)); };
    return seams;
}

// Runs SQL on a store file through a connection of its own, as a tool
// outside the program would.
inline void outsideSql(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("outside-checker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        for (const QString& statement : statements) {
            ASSERT_TRUE(q.exec(statement))
                << statement.toStdString() << ": " << q.lastError().text().toStdString();
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace rad::test
