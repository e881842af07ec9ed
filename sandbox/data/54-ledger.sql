-- The income and expense ledgers of the users: platform coins (ledger 'gold', answered by
-- "gold_record") and points (ledger 'points', answered by "community_integral_balance").
-- direction 1 is income, 2 expense; amount is the text shown ("+100", "-30"); remark is the
-- kind of movement and content the note (points: "type_name" and "remark" of the reply);
-- order_total and togamestatus belong to coin rows. Newest first, twelve a page.
CREATE TABLE ledger_entries (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    ledger TEXT NOT NULL CHECK (ledger IN ('gold', 'points')),
    direction INTEGER NOT NULL CHECK (direction IN (1, 2)),
    logtime INTEGER NOT NULL,
    amount TEXT NOT NULL,
    order_total TEXT NOT NULL DEFAULT '',
    remark TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '',
    togamestatus INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ledger_entries_page ON ledger_entries (uid, ledger, direction, logtime);

-- PayPal appeals ("paypal_verify") and their document pictures, kept as sent with their size.
CREATE TABLE paypal_appeals (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    realname TEXT NOT NULL,
    email TEXT NOT NULL,
    logtime INTEGER NOT NULL
);
CREATE TABLE paypal_appeal_pictures (
    appeal_id INTEGER NOT NULL,
    part_name TEXT NOT NULL,
    file_name TEXT NOT NULL,
    content_type TEXT NOT NULL,
    bytes BLOB NOT NULL,
    size INTEGER NOT NULL,
    PRIMARY KEY (appeal_id, part_name)
);

-- demo001 (10001): two pages of coin income, and a few of each other kind; demo002 (10002): a few.
INSERT INTO ledger_entries (uid, ledger, direction, logtime, amount, order_total, remark, content, togamestatus) VALUES
    (10001, 'gold', 1, 1709085909, '+100', '10.00', '平台币充值', '支付宝充值10元', 1),
    (10001, 'gold', 1, 1708916770, '+300', '30.00', '平台币充值', '', 1),
    (10001, 'gold', 1, 1708747631, '+60', '6.00', '平台币充值', '微信充值6元', 1),
    (10001, 'gold', 1, 1708578492, '+50', '0', '活动赠送', '春节登录活动赠送50平台币，已自动到账，请在充值明细中查看', 1),
    (10001, 'gold', 1, 1708409353, '+1000', '100.00', '平台币充值', '银联卡充值100元', 1),
    (10001, 'gold', 1, 1708240214, '+20', '0', '任务奖励', '', 1),
    (10001, 'gold', 1, 1708071075, '+100', '10.00', '平台币充值', '支付宝充值10元', 1),
    (10001, 'gold', 1, 1707901936, '+300', '30.00', '平台币充值', '', 1),
    (10001, 'gold', 1, 1707732797, '+60', '6.00', '平台币充值', '微信充值6元', 1),
    (10001, 'gold', 1, 1707531258, '+50', '0', '活动赠送', '春节登录活动赠送50平台币，已自动到账，请在充值明细中查看', 1),
    (10001, 'gold', 1, 1707362119, '+1000', '100.00', '平台币充值', '银联卡充值100元', 1),
    (10001, 'gold', 1, 1707192980, '+20', '0', '任务奖励', '', 1),
    (10001, 'gold', 1, 1707023841, '+100', '10.00', '平台币充值', '支付宝充值10元', 1),
    (10001, 'gold', 1, 1706854702, '+300', '30.00', '平台币充值', '', 1),
    (10001, 'gold', 2, 1709036130, '-30', '', '星河战纪', '购买钻石×300', 1),
    (10001, 'gold', 2, 1708690590, '-6', '', '苍穹之翼', '首充礼包', 1),
    (10001, 'gold', 2, 1708345050, '-68', '', '龙渊剑歌', '', 1),
    (10001, 'gold', 2, 1707999510, '-12', '', '方块消消乐', '体力×200', 1),
    (10001, 'gold', 2, 1707653970, '-18', '', '九州仙缘', '灵石×180', 1),
    (10001, 'points', 1, 1709168400, '50', '', '每日签到', '', 0),
    (10001, 'points', 1, 1708909260, '100', '', '完成新手任务', '绑定手机号', 0),
    (10001, 'points', 1, 1708650120, '20', '', '每日签到', '', 0),
    (10001, 'points', 1, 1708390980, '30', '', '评论奖励', '评论被评为优质评论', 0),
    (10001, 'points', 1, 1708131840, '50', '', '每日签到', '', 0),
    (10001, 'points', 1, 1707872700, '200', '', '邀请好友', '好友demo002完成注册', 0),
    (10001, 'points', 2, 1708954200, '-100', '', '积分商城兑换', '兑换5元代金券', 0),
    (10001, 'points', 2, 1708522200, '-20', '', '幸运转盘', '', 0),
    (10001, 'points', 2, 1708090200, '-60', '', '积分商城兑换', '兑换礼包码', 0),
    (10002, 'gold', 1, 1708409109, '+500', '50.00', '平台币充值', '微信充值50元', 1),
    (10002, 'gold', 1, 1705541400, '+1280', '128.00', '平台币充值', '', 1),
    (10002, 'gold', 2, 1708264862, '-18', '', '九州仙缘', '灵石×180', 1),
    (10002, 'points', 1, 1708992000, '50', '', '每日签到', '', 0),
    (10002, 'points', 2, 1708599600, '-300', '', '积分商城兑换', '兑换10元代金券', 0);
