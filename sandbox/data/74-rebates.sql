-- Rebate applications: one per claimed recharge day (recharge_id of game_recharges). status 1
-- waiting, 2 being handled, 10 accepted, -1 withdrawn (rmk_id the reason), -2 refused (remark
-- the service's words). A user's game and day with an application that is not withdrawn can no
-- longer be claimed. Amounts are texts as the client typed them: above 0, at most two decimals,
-- not above the day's recharge.
CREATE TABLE rebate_applications (
    apply_id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    recharge_id INTEGER NOT NULL,
    gameid INTEGER NOT NULL,
    sid TEXT NOT NULL,
    xh_username TEXT NOT NULL,
    xh_showname TEXT NOT NULL,
    day_time INTEGER NOT NULL, -- the recharge day, as game_recharges
    usable_total TEXT NOT NULL,
    servername TEXT NOT NULL DEFAULT '',
    role_name TEXT NOT NULL DEFAULT '',
    role_id TEXT NOT NULL DEFAULT '',
    user_beizhu TEXT NOT NULL DEFAULT '',
    prop_beizhu TEXT NOT NULL DEFAULT '',
    status INTEGER NOT NULL DEFAULT 1,
    remark TEXT NOT NULL DEFAULT '',
    rmk_id INTEGER NOT NULL DEFAULT 0,
    addtime INTEGER NOT NULL
);
CREATE INDEX rebate_applications_user ON rebate_applications (uid, status);
INSERT INTO rebate_applications (uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, usable_total,
    servername, role_name, role_id, user_beizhu, prop_beizhu, status, remark, addtime)
SELECT uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, CAST(amount AS TEXT),
    '江湖2区', '剑影无双', '', '', '', 10, '', 1708444800
FROM game_recharges WHERE uid = 10002 AND gameid = 102 AND day_time = 1708358400;
INSERT INTO rebate_applications (uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, usable_total,
    servername, role_name, role_id, user_beizhu, prop_beizhu, status, remark, addtime)
SELECT uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, CAST(amount AS TEXT),
    '云端1服', '苍穹飞鹰', '', '', '', -2, '角色名与游戏内不一致，请核对后重新申请', 1708531200
FROM game_recharges WHERE uid = 10002 AND gameid = 201 AND day_time = 1708444800;
