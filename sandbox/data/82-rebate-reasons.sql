-- The reasons a waiting rebate application can be withdrawn with ("rebate_revoke_remark").
CREATE TABLE rebate_revoke_reasons (
    rmk_id INTEGER PRIMARY KEY,
    rmk_content TEXT NOT NULL
);
INSERT INTO rebate_revoke_reasons (rmk_id, rmk_content) VALUES
    (1, '角色信息填写错误'),
    (2, '区服填写错误'),
    (3, '道具申请填写有误'),
    (4, '不想申请了');
