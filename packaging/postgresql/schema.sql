-- The technical records of several analyser stations on one PostgreSQL
-- server: one journal of every change and one register of every result row.
--
-- Run once, as the database's owner, in the database the stations use:
--   psql -d radlab -f schema.sql
-- It may be run again: what exists is kept.
--
-- Roles:
--   radlab_station  each station logs in as a role of its own that is a
--                   member of this one. It reads every station's journal
--                   and register, adds journal entries of its own stations
--                   only and nothing else on the journal (no UPDATE, DELETE
--                   or TRUNCATE), and keeps the register rows of its own
--                   stations' files.
--   radlab_auditor  reads everything, changes nothing.
--
-- Which station names a login role writes is the owner's word alone: the
-- table station_roles, which only the owner writes, through
--   SELECT radlab_bind_station('k1', 'station_k1');
-- Row-level security holds every station role to it: a role bound to k1
-- that writes an entry or a register row of k2 is refused, whatever the
-- program on its PC does. A station role that is bound to nothing writes
-- nothing. Binding a station again moves it to the new role.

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

-- The login role that writes each station's records.
CREATE TABLE IF NOT EXISTS station_roles (
    station text PRIMARY KEY,
    role name NOT NULL
);

CREATE OR REPLACE FUNCTION radlab_bind_station(station_name text, login_role text)
RETURNS void
LANGUAGE plpgsql
SET search_path = public, pg_temp
AS $$
BEGIN
    IF station_name IS NULL OR station_name = '' THEN
        RAISE EXCEPTION 'a station needs a name';
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = login_role) THEN
        RAISE EXCEPTION 'there is no role %', login_role;
    END IF;
    INSERT INTO station_roles (station, role) VALUES (station_name, login_role)
        ON CONFLICT (station) DO UPDATE SET role = excluded.role;
END
$$;

-- Whether the role of this session writes the station's records.
CREATE OR REPLACE FUNCTION radlab_own_station(station_name text)
RETURNS boolean
LANGUAGE sql STABLE
SET search_path = public, pg_temp
AS $$
    SELECT EXISTS (SELECT FROM station_roles
                   WHERE station = station_name AND role = current_user)
$$;

ALTER TABLE journal ENABLE ROW LEVEL SECURITY;
ALTER TABLE register ENABLE ROW LEVEL SECURITY;
-- Policies are made again on every run, so that a changed rule takes effect.
DROP POLICY IF EXISTS journal_read ON journal;
DROP POLICY IF EXISTS journal_add ON journal;
DROP POLICY IF EXISTS register_read ON register;
DROP POLICY IF EXISTS register_add ON register;
DROP POLICY IF EXISTS register_change ON register;
DROP POLICY IF EXISTS register_remove ON register;
CREATE POLICY journal_read ON journal FOR SELECT USING (true);
CREATE POLICY journal_add ON journal FOR INSERT TO radlab_station
    WITH CHECK (radlab_own_station(station));
CREATE POLICY register_read ON register FOR SELECT USING (true);
CREATE POLICY register_add ON register FOR INSERT TO radlab_station
    WITH CHECK (radlab_own_station(station));
CREATE POLICY register_change ON register FOR UPDATE TO radlab_station
    USING (radlab_own_station(station)) WITH CHECK (radlab_own_station(station));
CREATE POLICY register_remove ON register FOR DELETE TO radlab_station
    USING (radlab_own_station(station));

REVOKE ALL ON journal, register, station_roles FROM PUBLIC;
REVOKE ALL ON FUNCTION radlab_bind_station(text, text) FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO radlab_station, radlab_auditor;
GRANT SELECT, INSERT ON journal TO radlab_station;
GRANT SELECT, INSERT, UPDATE, DELETE ON register TO radlab_station;
GRANT SELECT ON station_roles TO radlab_station, radlab_auditor;
GRANT SELECT ON journal, register TO radlab_auditor;

COMMIT;
