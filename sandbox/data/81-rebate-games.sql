-- Games with a rebate activity: the highest rebate percentage, the hot list's order and, for
-- games that ask for it, the label and placeholder of the role-ID input of the application.
CREATE TABLE rebate_games (
    gameid INTEGER PRIMARY KEY,
    max_rate INTEGER NOT NULL,
    role_id_title TEXT NOT NULL DEFAULT '',
    role_id_tip TEXT NOT NULL DEFAULT '',
    sort INTEGER NOT NULL DEFAULT 0
);
INSERT INTO rebate_games (gameid, max_rate, role_id_title, role_id_tip, sort) VALUES
    (101, 20, '', '', 120),
    (102, 30, '', '', 110),
    (103, 15, '', '', 100),
    (104, 10, '', '', 90),
    (105, 12, '', '', 85),
    (106, 25, '', '', 80),
    (201, 35, '角色ID', '请输入游戏内角色ID', 70),
    (202, 18, '', '', 60),
    (203, 8, '', '', 50),
    (204, 22, '', '', 40),
    (205, 16, '', '', 30),
    (301, 10, '', '', 20),
    (302, 12, '', '', 10);

