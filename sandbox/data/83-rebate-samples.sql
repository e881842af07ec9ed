-- Sample rebate applications of demo004 (uid 10008), one per state the detail page shows
-- (waiting, being handled, accepted, refused), each on its own recharge day of game 103, so
-- none of them is claimable again.
INSERT INTO game_recharges (uid, gameid, sid, xh_username, xh_showname, day_time, amount) VALUES
    (10008, 103, '4', 'd4xh103a', '幻海小号1', 1708272000, 648),
    (10008, 103, '4', 'd4xh103a', '幻海小号1', 1708358400, 328),
    (10008, 103, '4', 'd4xh103b', '幻海小号2', 1708444800, 198),
    (10008, 103, '4', 'd4xh103b', '幻海小号2', 1708531200, 98);
INSERT INTO rebate_applications (uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, usable_total,
    servername, role_name, role_id, user_beizhu, prop_beizhu, status, remark, addtime)
SELECT uid, recharge_id, gameid, sid, xh_username, xh_showname, day_time, CAST(CAST(amount AS INTEGER) AS TEXT),
    CASE day_time WHEN 1708272000 THEN '神域1服' WHEN 1708358400 THEN '神域2服' ELSE '神域3服' END,
    '逍遥剑仙', '60032817', CASE day_time WHEN 1708272000 THEN '请尽快发放，谢谢' ELSE '' END,
    CASE day_time WHEN 1708358400 THEN '神兵宝箱×1' ELSE '' END,
    CASE day_time WHEN 1708272000 THEN 1 WHEN 1708358400 THEN 2 WHEN 1708444800 THEN 10 ELSE -2 END,
    CASE day_time WHEN 1708531200 THEN '角色ID与区服不一致，请核对后重新提交' ELSE '' END,
    day_time + 7200
FROM game_recharges WHERE uid = 10008 AND gameid = 103;
