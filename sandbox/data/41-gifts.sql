-- The gift packs' claim rules and the codes users claimed. card_type: 1 and 4 are claimed from
-- the gift list, 2 are recharge gifts (need_pay_*: the recharge rule, need_pay_end '0' means no
-- end), any other type is claimed on the gift's own screen. sort orders a game's packs.
ALTER TABLE gifts ADD COLUMN card_type INTEGER NOT NULL DEFAULT 1;
ALTER TABLE gifts ADD COLUMN youxiaoqi TEXT NOT NULL DEFAULT '';
ALTER TABLE gifts ADD COLUMN need_pay_type INTEGER NOT NULL DEFAULT 0;
ALTER TABLE gifts ADD COLUMN need_pay_begin TEXT NOT NULL DEFAULT '0';
ALTER TABLE gifts ADD COLUMN need_pay_end TEXT NOT NULL DEFAULT '0';
ALTER TABLE gifts ADD COLUMN need_pay_total TEXT NOT NULL DEFAULT '';
ALTER TABLE gifts ADD COLUMN label TEXT NOT NULL DEFAULT '';
ALTER TABLE gifts ADD COLUMN sort INTEGER NOT NULL DEFAULT 0;

UPDATE gifts SET youxiaoqi = '2030-12-31前有效' WHERE cardid IN (1001, 1003, 1005);
UPDATE gifts SET card_type = 3, youxiaoqi = '' WHERE cardid = 1004;

-- 星河战纪 (101): three ordinary packs (one out of stock) and five recharge packs.
INSERT INTO gifts (cardid, gameid, cardname, cardinfo, howget, total, remain, starttime, endtime, card_type, youxiaoqi,
    need_pay_type, need_pay_begin, need_pay_end, need_pay_total, label, sort) VALUES
    (1008, 101, '星舰启航礼包', '钻石×200、能量块×50', '登录游戏后在福利中心输入礼包码', 300, 0, 1704067200, 1924991999, 1,
     '', 0, '0', '0', '', '', 1),
    (1101, 101, '首充6元礼包', '钻石×600、舰长头像框×1', '达到要求后在游戏内邮件领取', 500, 480, 1704067200, 1924991999, 2,
     '活动期间有效', 0, '1704067200', '0', '6', '首充', 2),
    (1102, 101, '累充98元礼包', '钻石×3000、传说战舰碎片×10', '达到要求后联系客服领取', 300, 290, 1704067200, 1924991999, 2,
     '活动期间有效', 1, '1709251200', '1735660800', '98', '累充', 3),
    (1103, 101, '累充328元礼包', '钻石×10000、传说战舰×1', '达到要求后联系客服领取', 200, 196, 1704067200, 1924991999, 2,
     '活动期间有效', 1, '1709251200', '1735660800', '328', '累充', 4),
    (1104, 101, '单笔648元礼包', '钻石×30000、限定涂装×1', '达到要求后联系客服领取', 100, 0, 1704067200, 1924991999, 2,
     '', 0, '1709251200', '0', '648', '单笔', 5),
    (1105, 101, '周末充值礼包', '金币×100000、加速卡×10', '达到要求后在游戏内邮件领取', 400, 377, 1704067200, 1924991999, 2,
     '每周末', 1, '1709251200', '0', '50', '周末', 6);

-- One claimed code per user and pack.
CREATE TABLE gift_claims (
    uid INTEGER NOT NULL,
    cardid INTEGER NOT NULL,
    code TEXT NOT NULL,
    claimed INTEGER NOT NULL,
    PRIMARY KEY (uid, cardid)
);
