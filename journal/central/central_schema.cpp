#include "journal/central/central_schema.h"

namespace journal::central {

const std::vector<QStringList>& centralSteps()
{
    static const std::vector<QStringList> steps = {
        {
            QStringLiteral("CREATE SCHEMA vendril"),
            QStringLiteral("CREATE TABLE vendril.store (version integer NOT NULL, "
                           "id text NOT NULL DEFAULT gen_random_uuid()::text)"),
            QStringLiteral("INSERT INTO vendril.store (version) VALUES (0)"),
            // A record is its journal's origin and number; a record replaced in its journal comes
            // again as a newer revision, and the older ones are superseded.
            QStringLiteral(
                "CREATE TABLE vendril.records ("
                "origin text NOT NULL, local_id bigint NOT NULL, revision bigint NOT NULL, "
                "superseded boolean NOT NULL DEFAULT false, "
                "time_ms bigint NOT NULL, utc_offset_s integer NOT NULL, program text NOT NULL, "
                "os_user text NOT NULL, host text NOT NULL, port text NOT NULL, meter text, "
                "device text NOT NULL, line_settings text NOT NULL, command text NOT NULL, "
                "sent_hex text NOT NULL, received_hex text NOT NULL, outcome text NOT NULL, "
                "values_json text NOT NULL, duration_ms bigint NOT NULL, verifies bigint, "
                "received_at timestamptz NOT NULL DEFAULT now(), "
                "PRIMARY KEY (origin, local_id, revision))"),
            // Runs as the table's owner, so that a pusher, who may only add records, marks the
            // revisions a newer one replaces. Only a newer revision calls it, so that a first
            // one costs nothing; a first revision that comes after a newer one (two pushes of a
            // journal at once) is marked when the newer one is pushed again, as its journal
            // pushes each revision until the store has acknowledged it, and a row the store
            // holds already still meets this trigger.
            QStringLiteral("CREATE FUNCTION vendril.supersede() RETURNS trigger LANGUAGE plpgsql "
                           "SECURITY DEFINER SET search_path = vendril, pg_temp AS $$ BEGIN "
                           "UPDATE vendril.records SET superseded = true "
                           "WHERE origin = NEW.origin AND local_id = NEW.local_id "
                           "AND revision < NEW.revision AND NOT superseded; "
                           "NEW.superseded := EXISTS (SELECT 1 FROM vendril.records WHERE origin = "
                           "NEW.origin AND local_id = NEW.local_id AND revision > NEW.revision); "
                           "RETURN NEW; END $$"),
            QStringLiteral("REVOKE ALL ON FUNCTION vendril.supersede() FROM PUBLIC"),
            QStringLiteral("CREATE TRIGGER records_supersede BEFORE INSERT ON vendril.records "
                           "FOR EACH ROW WHEN (NEW.revision > 0) "
                           "EXECUTE FUNCTION vendril.supersede()"),
            QStringLiteral("CREATE INDEX records_by_time ON vendril.records "
                           "(time_ms, origin, local_id) WHERE NOT superseded"),
        },
        // The office's filters by machine, by technician, by port and by meter.
        {
            QStringLiteral("CREATE INDEX records_by_meter ON vendril.records "
                           "(meter, time_ms, origin, local_id) WHERE NOT superseded"),
            QStringLiteral("CREATE INDEX records_by_port ON vendril.records "
                           "(port, time_ms, origin, local_id) WHERE NOT superseded"),
            QStringLiteral("CREATE INDEX records_by_host ON vendril.records "
                           "(host, time_ms, origin, local_id) "
                           "WHERE NOT superseded"),
            QStringLiteral("CREATE INDEX records_by_user ON vendril.records "
                           "(os_user, time_ms, origin, local_id) "
                           "WHERE NOT superseded"),
        },
    };
    return steps;
}

int currentCentralVersion()
{
    return static_cast<int>(centralSteps().size());
}

QStringList roleStatements()
{
    const QString role = QLatin1String(kPusherRole);
    return {
        QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') "
                       "THEN CREATE ROLE %1 NOLOGIN; END IF; END $$")
            .arg(role),
        QStringLiteral("GRANT USAGE ON SCHEMA vendril TO %1").arg(role),
        QStringLiteral("GRANT SELECT ON vendril.store TO %1").arg(role),
        QStringLiteral("GRANT SELECT, INSERT ON vendril.records TO %1").arg(role),
    };
}

QString setupScript()
{
    QString script = QStringLiteral("-- The central store of Vendril's journals, version %1.\n"
                                    "BEGIN;\n")
                         .arg(currentCentralVersion());
    for (const QStringList& step : centralSteps())
        for (const QString& statement : step)
            script += statement + QStringLiteral(";\n");
    script +=
        QStringLiteral("UPDATE vendril.store SET version = %1;\n").arg(currentCentralVersion());
    script += QStringLiteral("-- The role a pusher needs; make each technician's login a member:\n"
                             "--   CREATE ROLE name LOGIN IN ROLE %1;  then \\password name\n")
                  .arg(QLatin1String(kPusherRole));
    for (const QString& statement : roleStatements())
        script += statement + QStringLiteral(";\n");
    script += QStringLiteral("COMMIT;\n");
    return script;
}

} // namespace journal::central
