-- The user's trade records: the records each user deleted from their list, a game without
-- account transfer, and more of demo001's listings.

-- A record deleted by one side of a deal; the other side still sees it.
CREATE TABLE trade_record_hidden (
    uid INTEGER NOT NULL,
    gid INTEGER NOT NULL,
    PRIMARY KEY (uid, gid)
);

INSERT INTO trade_closed_games (gameid) VALUES (108);

INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status,
    xh_username, xh_showname, xh_ctime, xh_pay_total, xh_passwd, server_info, goods_description, fail_reason,
    created, verify_time, trade_time, buyer_uid) VALUES
    -- Waiting for review in a game that no longer supports transfer.
    (790, 108, '御剑江湖 剑仙满级', '{web}/img/shot/3.png', 58, 1709078400, 10001, 1,
     'd1xh108a', '御剑小号1', 1707158400, 0, '', '蜀山1服', '剑仙满级，飞剑三把。', '',
     1709078400, 0, 0, 0),
    -- Under review.
    (791, 101, '星河战纪 护卫舰号', '{web}/img/shot/1.png', 1234, 1709068400, 10001, 2,
     'd1xh101e', '星河小号5', 1707258400, 120, '', '双线1服', '护卫舰满级，星图全开。', '',
     1709068400, 0, 0, 0);
