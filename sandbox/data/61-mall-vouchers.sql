-- The points mall's vouchers: the coupon centre's "商城兑换" list and the points shop's voucher
-- goods. Their window is open all day; total 0 is no stock limit; their pictures are made by
-- scripts/gen-sandbox-images.
INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime, zone, open_offset,
    close_offset, range, goods_type, game_type, integral, user_limit_count, valid_days, goods_pic) VALUES
    (2101, 0, '全场通用3元券', '3', '10', 0, 0, 0, 0, 'mall', 0, 86399, '全部游戏(H5除外)', 1, 0, 80, 0, 30, '{web}/img/mall/voucher2101.png'),
    (2102, 0, 'BT游戏5元券', '5', '30', 200, 193, 0, 0, 'mall', 0, 86399, '全部BT游戏', 2, 1, 100, 3, 30, '{web}/img/mall/voucher2102.png'),
    (2103, 0, '折扣游戏8元券', '8', '50', 10, 7, 0, 0, 'mall', 0, 86399, '全部折扣游戏', 2, 2, 160, 1, 15, '{web}/img/mall/voucher2103.png'),
    (2104, 101, '《星河战纪》10元代金券', '10', '50', 0, 0, 0, 0, 'mall', 0, 86399, '星河战纪', 3, 1, 200, 1, 30, '{web}/img/mall/voucher2104.png'),
    (2105, 0, 'H5游戏6元券', '6', '20', 50, 50, 0, 0, 'mall', 0, 86399, '全部H5游戏', 2, 3, 120, 0, 7, '{web}/img/mall/voucher2105.png');
