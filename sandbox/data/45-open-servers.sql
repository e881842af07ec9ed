-- Servers that open relative to the sandbox's clock: open_day is days from its today (0 today,
-- 1 tomorrow, -2 two days ago) and open_minute the minute of that day in UTC+8. Rows without
-- open_day open at their fixed begintime. OpenServers::openTime is the one reading of the rule.
ALTER TABLE game_servers ADD COLUMN open_day INTEGER;
ALTER TABLE game_servers ADD COLUMN open_minute INTEGER NOT NULL DEFAULT 0;

INSERT INTO game_servers (id, gameid, servername, begintime, open_day, open_minute) VALUES
    (7101, 101, '星河4服', 0, 0, 600),
    (7102, 102, '江湖2服', 0, 0, 1230),
    (7103, 103, '幻海1服', 0, 0, 1230),
    (7104, 104, '铁甲7服', 0, 0, 1320),
    (7105, 105, '灵狐3服', 0, 1, 600),
    (7106, 106, '神域12服', 0, 1, 1230),
    (7107, 107, '方舟2服', 0, -1, 1200),
    (7108, 108, '御剑5服', 0, -2, 600),
    (7201, 201, '苍穹3服', 0, 0, 660),
    (7202, 202, '仙缘8服', 0, 0, 1230),
    (7203, 203, '萌宠1服', 0, 1, 540),
    (7204, 204, '王城6服', 0, -1, 1140),
    (7205, 205, '沙海2服', 0, -3, 600),
    (7301, 301, '消消1服', 0, 0, 720),
    (7302, 302, '飞车9服', 0, 0, 1230),
    (7303, 303, '点将3服', 0, 1, 1200),
    (7304, 304, '农场1服', 0, -1, 480);
