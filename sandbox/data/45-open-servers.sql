-- Servers that open relative to the sandbox's clock: open_day is days from its today (0 today,
-- 1 tomorrow, -2 two days ago) and open_minute the minute of that day in UTC+8. Rows without
-- open_day open at their fixed begintime. OpenServers::openTimeSql is the one reading of the
-- rule. is_index 1 marks a game's first server: the game goes online when it opens.
ALTER TABLE game_servers ADD COLUMN open_day INTEGER;
ALTER TABLE game_servers ADD COLUMN open_minute INTEGER NOT NULL DEFAULT 0;
ALTER TABLE game_servers ADD COLUMN is_index INTEGER NOT NULL DEFAULT 0;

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
    (7304, 304, '农场1服', 0, -1, 480),
    (7111, 1101, '龙城1服', 0, 0, 480),
    (7112, 1102, '幻境6服', 0, 0, 540),
    (7113, 1103, '天剑2服', 0, 0, 660),
    (7114, 1104, '苍狼9服', 0, 0, 720),
    (7115, 1105, '灵域3服', 0, 0, 840),
    (7116, 1106, '赤焰5服', 0, 0, 960),
    (7117, 1107, '云梦8服', 0, 0, 1080),
    (7118, 1108, '铁血2服', 0, 0, 1380),
    (7119, 1109, '玄武1服', 0, 1, 480),
    (7120, 1110, '凌霄4服', 0, -3, 1200);

-- First servers: the game goes online with them.
INSERT INTO game_servers (id, gameid, servername, begintime, open_day, open_minute, is_index) VALUES
    (7206, 1201, '龙城1服', 0, 0, 900, 1),
    (7207, 1202, '幻境1服', 0, 1, 600, 1),
    (7305, 1301, '龙城1服', 0, 0, 1020, 1);
