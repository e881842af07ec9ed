-- The purchase side of the trade orders: the web cashier's key of each order (the digest of the
-- secret in its pay_url), and two more listings on sale for buyers to order, pay and cancel.
-- A replaced order (state 'replaced') was superseded by a newer order of the same buyer.
ALTER TABLE trade_orders ADD COLUMN pay_key TEXT NOT NULL DEFAULT '';

INSERT INTO trade_goods (gid, gameid, goods_title, goods_pic, goods_price, show_time, seller_uid, status,
    xh_username, xh_showname, xh_ctime, xh_pay_total, xh_passwd, server_info, goods_description, fail_reason,
    created, verify_time, trade_time, buyer_uid) VALUES
    (770, 101, '星河战纪 巡洋舰号 月卡在身', '{web}/img/shot/3.png', 100, 1709018400, 10003, 3,
     'p3xh101b', '巡洋小号', 1706858400, 640, 'xy7700', '双线1服', '两艘紫色巡洋舰，月卡剩余十天。', '',
     1709008400, 1709018400, 0, 0),
    (771, 202, '九州仙缘 金丹期 灵宠两只', '{web}/img/shot/1.png', 60, 1709028400, 10004, 3,
     'p4xh202b', '金丹小号', 1707158400, 210, '', '仙界3服', '金丹期角色，两只灵宠，宗门贡献中等。', '',
     1709018400, 1709028400, 0, 0);
