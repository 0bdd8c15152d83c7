#pragma once

// Customers, samples and persons as JSON objects: the journal's payloads,
// radtool's output and what the server derives its tables from all use
// these, so that one object has one shape everywhere.
//
//   sample:   Id, Customer (number), Reference, Point, Sampled, SampledBy,
//             Received, ReceivedBy, Condition, Volume (number or null),
//             Container, Determination ("222Rn" | "226Ra"), Note, State,
//             Reason, Station; date-times as "dd.MM.yyyy hh:mm"
//   customer: Id, Name, Address, Contact, Email, Phone
//   person:   Id, Name, Function, Users (array), Certificate (SHA-256 hex
//             or ""), Authorisations (array of {Role, From, To}, dates
//             "yyyy-MM-dd" or "")

#include "samples/sample_book.h"

#include <QJsonObject>

namespace rad::samples {

QJsonObject sampleJson(const Sample& sample);
Result<Sample> sampleFromJson(const QJsonObject& object);

QJsonObject customerJson(const Customer& customer);
Result<Customer> customerFromJson(const QJsonObject& object);

QJsonObject personJson(const Person& person);
Result<Person> personFromJson(const QJsonObject& object);

// "dd.MM.yyyy hh:mm"; "" for none.
QString sampleTimeText(const QDateTime& time);
// The same back, naive local; null when the text is no such date-time.
QDateTime sampleTimeFromText(const QString& text);

}  // namespace rad::samples
