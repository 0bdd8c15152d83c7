-- The technical records of several analyser stations on one PostgreSQL
-- server: one journal of every change and one register of every result row,
-- and the laboratory's customers, samples and personnel drawn from the
-- journal.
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
--                   stations' files. It reads every station's customers,
--                   samples and personnel and writes none of them itself.
--   radlab_auditor  reads everything, changes nothing.
--
-- Which station names a login role writes is the owner's word alone: the
-- table station_roles, which only the owner writes, through
--   SELECT radlab_bind_station('k1', 'station_k1');
-- Row-level security holds every station role to it: a role bound to k1
-- that writes an entry or a register row of k2 is refused, whatever the
-- program on its PC does. A station role that is bound to nothing writes
-- nothing. Binding a station again moves it to the new role.
--
-- The laboratory's customers, received samples and personnel: tables
-- customers, samples and personnel, one row per station and ID as that
-- station's journal entries of kinds "customer", "sample" and "personnel"
-- last set it (seq names the entry). Nobody writes them but a trigger on
-- the journal, as the owner: station roles and the auditor only read them.
-- A station's rows thus come only from entries of its own stations, which
-- row-level security on the journal already holds each role to. A sample ID
-- is the laboratory's: an entry that would give a second station a sample
-- ID another holds is refused, and with it the batch the station sent. An
-- entry sent again changes nothing, and an older entry never overwrites
-- what a newer one set. Running this file again fills the tables from the
-- entries the journal already holds (an entry they cannot take is named in
-- a WARNING and left out of them; the journal keeps it).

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

-- ------------------------------------ customers, samples and personnel
-- What the entries of kinds "customer", "sample" and "personnel" last said
-- of each, from the entry's details.New object; seq is that entry. A text
-- the entry leaves out is empty; times are the station's local time.
CREATE TABLE IF NOT EXISTS customers (
    station text NOT NULL,
    id bigint NOT NULL,  -- given by the station's own store
    name text NOT NULL,
    address text NOT NULL,
    contact text NOT NULL,
    email text NOT NULL,
    phone text NOT NULL,
    seq bigint NOT NULL,
    PRIMARY KEY (station, id)
);

-- A sample ID names one sample in the whole laboratory, whichever station
-- received it.
CREATE TABLE IF NOT EXISTS samples (
    station text NOT NULL,
    id text NOT NULL UNIQUE,
    customer bigint,  -- customers.id of the same station
    reference text NOT NULL,
    point text NOT NULL,
    sampled timestamp,
    sampled_by text NOT NULL,
    received timestamp,
    received_by text NOT NULL,
    condition text NOT NULL,
    volume double precision,  -- litres
    container text NOT NULL,
    determination text NOT NULL,
    note text NOT NULL,
    state text NOT NULL,
    reason text NOT NULL,
    seq bigint NOT NULL,
    PRIMARY KEY (station, id)
);
CREATE INDEX IF NOT EXISTS samples_received ON samples (received);

CREATE TABLE IF NOT EXISTS personnel (
    station text NOT NULL,
    id bigint NOT NULL,
    name text NOT NULL,
    function text NOT NULL,
    users jsonb NOT NULL,           -- ["login", ...]
    certificate text NOT NULL,      -- SHA-256 (hex) of the certificate; empty: none
    authorisations jsonb NOT NULL,  -- [{"Role": ..., "From": ..., "To": ...}, ...]
    seq bigint NOT NULL,
    PRIMARY KEY (station, id)
);

-- A whole number of an entry's object; null when the key is absent or null.
CREATE OR REPLACE FUNCTION radlab_entry_number(item jsonb, key text)
RETURNS bigint
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF coalesce(jsonb_typeof(item -> key), 'null') = 'null' THEN
        RETURN NULL;
    END IF;
    IF jsonb_typeof(item -> key) <> 'number' OR item ->> key !~ '^-?[0-9]{1,18}$' THEN
        RAISE EXCEPTION '% is not a whole number: %', key, item -> key;
    END IF;
    RETURN (item ->> key)::bigint;
END
$$;

-- A number of an entry's object; null when the key is absent or null.
CREATE OR REPLACE FUNCTION radlab_entry_real(item jsonb, key text)
RETURNS double precision
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF coalesce(jsonb_typeof(item -> key), 'null') = 'null' THEN
        RETURN NULL;
    END IF;
    IF jsonb_typeof(item -> key) <> 'number' THEN
        RAISE EXCEPTION '% is not a number: %', key, item -> key;
    END IF;
    RETURN (item ->> key)::double precision;
END
$$;

-- A time of an entry's object, written dd.mm.yyyy hh:mm as the programs
-- show it; null when the key is absent, null or empty.
CREATE OR REPLACE FUNCTION radlab_entry_time(item jsonb, key text)
RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
DECLARE
    t text := item ->> key;
BEGIN
    IF t IS NULL OR t = '' THEN
        RETURN NULL;
    END IF;
    IF t !~ '^[0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}$' THEN
        RAISE EXCEPTION '% is not a time dd.mm.yyyy hh:mm: %', key, t;
    END IF;
    RETURN make_timestamp(substr(t, 7, 4)::int, substr(t, 4, 2)::int, substr(t, 1, 2)::int,
                          substr(t, 12, 2)::int, substr(t, 15, 2)::int, 0);
EXCEPTION WHEN datetime_field_overflow THEN
    RAISE EXCEPTION '% is not a time dd.mm.yyyy hh:mm: %', key, t;
END
$$;

-- A list of an entry's object; [] when the key is absent or null.
CREATE OR REPLACE FUNCTION radlab_entry_list(item jsonb, key text)
RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE
SET search_path = public, pg_temp
AS $$
BEGIN
    IF coalesce(jsonb_typeof(item -> key), 'null') = 'null' THEN
        RETURN '[]'::jsonb;
    END IF;
    IF jsonb_typeof(item -> key) <> 'array' THEN
        RAISE EXCEPTION '% is not a list: %', key, item -> key;
    END IF;
    RETURN item -> key;
END
$$;

-- Puts what a journal entry of kind customer, sample or personnel says into
-- its table, under the entry's station. Refused, naming the entry: a
-- payload that says another kind or station than the entry's columns, an
-- object without its ID, a value of the wrong type, and a sample ID another
-- station holds. A row an entry of the same or a later number set stays.
CREATE OR REPLACE FUNCTION radlab_apply_entry(j journal)
RETURNS void
LANGUAGE plpgsql
SET search_path = public, pg_temp
AS $$
DECLARE
    entry jsonb;
    item jsonb;
    holder text;
BEGIN
    entry := j.payload::jsonb;
    IF jsonb_typeof(entry) <> 'object' THEN
        RAISE EXCEPTION 'its payload is not an object';
    END IF;
    IF entry ->> 'kind' IS DISTINCT FROM j.kind THEN
        RAISE EXCEPTION 'its payload is of kind %, its kind column says %',
            coalesce(entry ->> 'kind', 'none'), j.kind;
    END IF;
    -- Entries written before the folder named a server carry no station.
    IF entry ? 'station' AND entry ->> 'station' IS DISTINCT FROM j.station THEN
        RAISE EXCEPTION 'its payload names station %', entry ->> 'station';
    END IF;
    item := entry -> 'details' -> 'New';
    IF coalesce(jsonb_typeof(item), 'null') <> 'object' THEN
        RAISE EXCEPTION 'its details hold no New object';
    END IF;
    IF j.kind = 'sample' THEN
        IF coalesce(item ->> 'Id', '') = '' THEN
            RAISE EXCEPTION 'its sample has no Id';
        END IF;
        BEGIN
            INSERT INTO samples AS s (station, id, customer, reference, point, sampled,
                                      sampled_by, received, received_by, condition, volume,
                                      container, determination, note, state, reason, seq)
            VALUES (j.station, item ->> 'Id', radlab_entry_number(item, 'Customer'),
                    coalesce(item ->> 'Reference', ''), coalesce(item ->> 'Point', ''),
                    radlab_entry_time(item, 'Sampled'), coalesce(item ->> 'SampledBy', ''),
                    radlab_entry_time(item, 'Received'), coalesce(item ->> 'ReceivedBy', ''),
                    coalesce(item ->> 'Condition', ''), radlab_entry_real(item, 'Volume'),
                    coalesce(item ->> 'Container', ''), coalesce(item ->> 'Determination', ''),
                    coalesce(item ->> 'Note', ''), coalesce(item ->> 'State', ''),
                    coalesce(item ->> 'Reason', ''), j.seq)
            ON CONFLICT (station, id) DO UPDATE SET
                customer = excluded.customer, reference = excluded.reference,
                point = excluded.point, sampled = excluded.sampled,
                sampled_by = excluded.sampled_by, received = excluded.received,
                received_by = excluded.received_by, condition = excluded.condition,
                volume = excluded.volume, container = excluded.container,
                determination = excluded.determination, note = excluded.note,
                state = excluded.state, reason = excluded.reason, seq = excluded.seq
            WHERE s.seq < excluded.seq;
        EXCEPTION WHEN unique_violation THEN
            -- Not this station's row (that one is the conflict above): the
            -- ID is another station's.
            SELECT station INTO holder FROM samples WHERE id = item ->> 'Id';
            RAISE EXCEPTION USING ERRCODE = 'unique_violation',
                MESSAGE = format('sample ID %s is held by station %s; no other station may '
                                 'receive a sample under it',
                                 item ->> 'Id', coalesce(holder, 'another'));
        END;
    ELSIF j.kind = 'customer' THEN
        IF radlab_entry_number(item, 'Id') IS NULL THEN
            RAISE EXCEPTION 'its customer has no Id';
        END IF;
        INSERT INTO customers AS c (station, id, name, address, contact, email, phone, seq)
        VALUES (j.station, radlab_entry_number(item, 'Id'), coalesce(item ->> 'Name', ''),
                coalesce(item ->> 'Address', ''), coalesce(item ->> 'Contact', ''),
                coalesce(item ->> 'Email', ''), coalesce(item ->> 'Phone', ''), j.seq)
        ON CONFLICT (station, id) DO UPDATE SET
            name = excluded.name, address = excluded.address, contact = excluded.contact,
            email = excluded.email, phone = excluded.phone, seq = excluded.seq
        WHERE c.seq < excluded.seq;
    ELSIF j.kind = 'personnel' THEN
        IF radlab_entry_number(item, 'Id') IS NULL THEN
            RAISE EXCEPTION 'its person has no Id';
        END IF;
        INSERT INTO personnel AS p (station, id, name, function, users, certificate,
                                    authorisations, seq)
        VALUES (j.station, radlab_entry_number(item, 'Id'), coalesce(item ->> 'Name', ''),
                coalesce(item ->> 'Function', ''), radlab_entry_list(item, 'Users'),
                coalesce(item ->> 'Certificate', ''), radlab_entry_list(item, 'Authorisations'),
                j.seq)
        ON CONFLICT (station, id) DO UPDATE SET
            name = excluded.name, function = excluded.function, users = excluded.users,
            certificate = excluded.certificate, authorisations = excluded.authorisations,
            seq = excluded.seq
        WHERE p.seq < excluded.seq;
    END IF;
EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION USING ERRCODE = SQLSTATE,
        MESSAGE = format('journal entry %s of station %s: %s', j.seq, j.station, SQLERRM);
END
$$;

-- The trigger runs as the owner: station roles cannot write these tables
-- themselves, and what a station's entry puts there is its own station's,
-- because the journal takes only entries of a role's own stations.
CREATE OR REPLACE FUNCTION radlab_journal_derive()
RETURNS trigger
LANGUAGE plpgsql
SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
    PERFORM radlab_apply_entry(NEW);
    RETURN NULL;
END
$$;

DROP TRIGGER IF EXISTS journal_derive ON journal;
CREATE TRIGGER journal_derive AFTER INSERT ON journal
    FOR EACH ROW WHEN (NEW.kind IN ('customer', 'sample', 'personnel'))
    EXECUTE FUNCTION radlab_journal_derive();

-- Entries the journal took before these tables existed fill them now, the
-- oldest first. One the trigger would refuse is named and left out: the
-- journal keeps it, the tables do not.
DO $$
DECLARE
    j journal;
BEGIN
    FOR j IN SELECT * FROM journal WHERE kind IN ('customer', 'sample', 'personnel')
             ORDER BY utc, station, seq LOOP
        BEGIN
            PERFORM radlab_apply_entry(j);
        EXCEPTION WHEN OTHERS THEN
            RAISE WARNING '%', SQLERRM;
        END;
    END LOOP;
END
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
-- Read by all; no policy lets anyone but the owner write, so a grant given
-- by mistake still writes nothing.
ALTER TABLE customers ENABLE ROW LEVEL SECURITY;
ALTER TABLE samples ENABLE ROW LEVEL SECURITY;
ALTER TABLE personnel ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS customers_read ON customers;
DROP POLICY IF EXISTS samples_read ON samples;
DROP POLICY IF EXISTS personnel_read ON personnel;
CREATE POLICY customers_read ON customers FOR SELECT USING (true);
CREATE POLICY samples_read ON samples FOR SELECT USING (true);
CREATE POLICY personnel_read ON personnel FOR SELECT USING (true);

REVOKE ALL ON journal, register, station_roles, customers, samples, personnel FROM PUBLIC;
REVOKE ALL ON FUNCTION radlab_bind_station(text, text) FROM PUBLIC;
-- Only the trigger puts entries into the tables.
REVOKE ALL ON FUNCTION radlab_apply_entry(journal) FROM PUBLIC;
REVOKE ALL ON FUNCTION radlab_journal_derive() FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO radlab_station, radlab_auditor;
GRANT SELECT, INSERT ON journal TO radlab_station;
GRANT SELECT, INSERT, UPDATE, DELETE ON register TO radlab_station;
GRANT SELECT ON station_roles TO radlab_station, radlab_auditor;
GRANT SELECT ON journal, register TO radlab_auditor;
GRANT SELECT ON customers, samples, personnel TO radlab_station, radlab_auditor;

COMMIT;
