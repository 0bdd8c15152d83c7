-- The technical records of several analyser stations on one PostgreSQL
-- server: one journal of every change and one register of every result row.
--
-- Run once, as the database's owner, in the database the stations use:
--   psql -d radlab -f schema.sql
-- It may be run again: what exists is kept.
--
-- Roles:
--   radlab_station  each station logs in as a role of its own that is a
--                   member of this one. It may add journal entries and read
--                   them, and nothing else on the journal: no UPDATE, DELETE
--                   or TRUNCATE. It keeps the register rows of its files.
--   radlab_auditor  reads everything, changes nothing.

BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'radlab_station') THEN
        CREATE ROLE radlab_station NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'radlab_auditor') THEN
        CREATE ROLE radlab_auditor NOLOGIN;
    END IF;
END
$$;

-- An entry's identity is its station and sequence number. The payload is
-- the entry's canonical JSON; hash is SHA-256 (hex) of the station's
-- previous hash followed by the payload. The other columns repeat what the
-- payload says, for searching.
CREATE TABLE IF NOT EXISTS journal (
    station text NOT NULL,
    seq bigint NOT NULL CHECK (seq > 0),
    utc text NOT NULL,
    local text NOT NULL,
    kind text NOT NULL,
    file text NOT NULL,
    route integer NOT NULL,
    row integer NOT NULL,
    payload text NOT NULL,
    hash text NOT NULL,
    PRIMARY KEY (station, seq)
);
CREATE INDEX IF NOT EXISTS journal_subject ON journal (file, route, row);
CREATE INDEX IF NOT EXISTS journal_day ON journal (substr(local, 1, 10));

-- One row per row of a results file, as the station last saved it. The
-- value columns hold a number as its shortest exact text, or the cell's
-- text when it is not a number.
CREATE TABLE IF NOT EXISTS register (
    station text NOT NULL,
    file text NOT NULL,
    route integer NOT NULL,
    row integer NOT NULL,
    kind text NOT NULL,
    sample_code text NOT NULL,
    description text NOT NULL,
    chamber text NOT NULL,
    sampling text NOT NULL,
    circulation text NOT NULL,
    start text NOT NULL,
    day date,
    background_counts text,
    background_time text,
    sample_counts text,
    sample_time text,
    activity text,
    uncertainty text,
    nva text,
    nda text,
    efficiency text,
    search_text text NOT NULL,
    PRIMARY KEY (station, file, route, row)
);
CREATE INDEX IF NOT EXISTS register_day ON register (day);
-- A search for any part of a code or description: trigrams find the rows
-- without reading the whole register (pg_trgm is a trusted extension: the
-- database's owner may add it).
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS register_text ON register USING gin (search_text gin_trgm_ops);

REVOKE ALL ON journal, register FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO radlab_station, radlab_auditor;
GRANT SELECT, INSERT ON journal TO radlab_station;
GRANT SELECT, INSERT, UPDATE, DELETE ON register TO radlab_station;
GRANT SELECT ON journal, register TO radlab_auditor;

COMMIT;
