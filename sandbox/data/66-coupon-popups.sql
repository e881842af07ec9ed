-- Vouchers the platform grants rather than sells: to a new account ('new_user', listed by
-- "new_reg_pop" and given at registration), to a user of the signed edition ('signed', given
-- once by "ios_vip_coupon_pop") and in a returning-user gift (the gift's mt_record_id, given
-- with its points by "userrecall_receive"). Each grant is a voucher_claims row whose source
-- is the grant's kind.
INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime, range, valid_days)
VALUES
    (2661, 0, '新人专享10元券', '10', '30', 0, 0, 0, 0, '全部游戏', 7),
    (2662, 0, '新人专享5元券', '5', '10', 0, 0, 0, 0, '全部游戏', 7),
    (2663, 0, '首充翻倍券', '6', '0', 0, 0, 0, 0, '全部游戏', 7),
    (2664, 0, '稳定版专享5元券', '5', '20', 0, 0, 0, 0, '全部游戏(H5除外)', 30),
    (2665, 0, '稳定版专享10元券', '10', '50', 0, 0, 0, 0, '全部游戏(H5除外)', 30),
    (2666, 0, '稳定版专享20元券', '20', '100', 0, 0, 0, 0, '全部游戏(H5除外)', 30),
    (2667, 0, '回归10元券', '10', '50', 0, 0, 0, 0, '部分游戏', 15),
    (2668, 0, '回归5元券', '5', '20', 0, 0, 0, 0, '部分游戏', 15);

CREATE TABLE granted_vouchers (
    grant_kind TEXT NOT NULL,
    coupon_id INTEGER NOT NULL,
    sort INTEGER NOT NULL,
    PRIMARY KEY (grant_kind, coupon_id)
);
INSERT INTO granted_vouchers (grant_kind, coupon_id, sort) VALUES
    ('new_user', 2661, 1), ('new_user', 2662, 2), ('new_user', 2663, 3),
    ('signed', 2664, 1), ('signed', 2665, 2), ('signed', 2666, 3),
    ('MT2001', 2667, 1), ('MT2001', 2668, 2);
