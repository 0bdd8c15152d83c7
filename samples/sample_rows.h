#pragma once

// The customers, samples and personnel tables of the folder's records store
// (records/sqlite_records_store.cpp creates them) read and written by SQL,
// with bound values only. Used inside the records' transactions.

#include "samples/sample_book.h"

#include <QSqlDatabase>

namespace rad::samples::rows {

Result<std::optional<Customer>> customer(QSqlDatabase& db, std::int64_t id);
Result<std::vector<Customer>> customers(QSqlDatabase& db);
Result<Customer> insertCustomer(QSqlDatabase& db, const Customer& customer);
Status updateCustomer(QSqlDatabase& db, const Customer& customer);

Result<std::optional<Sample>> sample(QSqlDatabase& db, const QString& id);
Result<std::vector<Sample>> samples(QSqlDatabase& db, const SampleQuery& query);
// The highest number a station gave within a year; 0 when none.
Result<int> lastNumber(QSqlDatabase& db, const QString& station, int year);
Status insertSample(QSqlDatabase& db, const Sample& sample, int year, int number);
// Everything but the ID, the year and the number.
Status updateSample(QSqlDatabase& db, const Sample& sample);

Result<std::optional<Person>> person(QSqlDatabase& db, std::int64_t id);
Result<std::vector<Person>> personnel(QSqlDatabase& db);
// The person a login names, other than `except`; 0 when none.
Result<std::int64_t> personOfLogin(QSqlDatabase& db, const QString& login, std::int64_t except = 0);
Result<Person> insertPerson(QSqlDatabase& db, const Person& person);
Status updatePerson(QSqlDatabase& db, const Person& person);

}  // namespace rad::samples::rows
