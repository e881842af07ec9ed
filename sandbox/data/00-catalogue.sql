-- The sandbox's seeded catalogue. Every server instance starts from a copy of the
-- database this script makes. Subsystems add their tables and rows as their actions
-- are implemented.
CREATE TABLE catalogue_info (name TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO catalogue_info (name, value) VALUES ('schema', '1');
