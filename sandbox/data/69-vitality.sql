-- The changes of the users' vitality value (users.act_num), answered by
-- "community_actnum_balance" newest first, twelve a page: amount is the text shown ("+1", "-1"),
-- type_name the kind of change and remark the note ("" when none).
CREATE TABLE vitality_entries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    add_time INTEGER NOT NULL,
    amount TEXT NOT NULL,
    type_name TEXT NOT NULL,
    remark TEXT NOT NULL DEFAULT ''
);
CREATE INDEX vitality_entries_page ON vitality_entries (uid, add_time);

-- demo001 (10001, act_num 2): fourteen changes, two pages; demo002 (10002, act_num 5): five.
INSERT INTO vitality_entries (uid, add_time, amount, type_name, remark) VALUES
    (10001, 1709251200, '+1', '每日签到', ''),
    (10001, 1709164800, '-1', '违规扣除', '点评内容与游戏无关，扣除1点活力值'),
    (10001, 1709078400, '+1', '优质点评', '《星河战纪》点评被评为优质点评'),
    (10001, 1708992000, '+1', '每日签到', ''),
    (10001, 1708905600, '-1', '活力值过期', ''),
    (10001, 1708819200, '+1', '游戏问答', '回答被采纳'),
    (10001, 1708732800, '+1', '每日签到', ''),
    (10001, 1708646400, '-1', '违规扣除', '重复发布相同内容'),
    (10001, 1708560000, '+1', '每日签到', ''),
    (10001, 1708473600, '-1', '活力值过期', ''),
    (10001, 1708387200, '+1', '优质点评', '《苍穹之翼》点评被评为优质点评'),
    (10001, 1708300800, '-1', '活力值过期', ''),
    (10001, 1708214400, '-1', '活力值过期', ''),
    (10001, 1708128000, '+1', '完成新手任务', '绑定手机号'),
    (10002, 1709251200, '+1', '每日签到', ''),
    (10002, 1709164800, '+1', '游戏问答', '回答被采纳'),
    (10002, 1709078400, '+1', '每日签到', ''),
    (10002, 1708992000, '+1', '优质点评', '《龙渊剑歌》点评被评为优质点评'),
    (10002, 1708905600, '+1', '每日签到', '');
