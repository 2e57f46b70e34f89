/*
 * Moves the settings of the periodic backup and of the CDB copy between TAB_BCK_PER and a plain
 * struct, and checks them before they are saved. Le fills the struct from the first row, the
 * window edits it, Valida gives the first objection and Grava writes it back. Grava does not call
 * Valida, so the caller must do so first. iCodigo ties the steps together: it decides whether
 * Grava inserts a row or updates the one that was read.
 */
#include "maintenance/BckPer.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"

#include <QSqlQuery>

TBckPer TBckPer::Le(TDMPrincipal& principal)
{
    TBckPer c;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), QStringLiteral("select * from TAB_BCK_PER order by CM_COD_BCK"));
    // An empty table gives the struct's defaults: iCodigo 0, which makes Grava insert, and FTP
    // port 21.
    if (!q.next())
        return c;
    const auto t = [&](const char* n) { return q.value(QString::fromLatin1(n)).toString().trimmed(); };
    c.iCodigo = q.value(QStringLiteral("CM_COD_BCK")).toInt();
    // Only "S" counts as true; NULL, blank or another letter reads as false.
    c.bBckPer = t("CM_BCK_PER") == QLatin1String("S");
    c.sDest = t("CM_DEST");
    // NULL reads as 0, the counterpart of nulo in Grava, which stores 0 as NULL.
    c.iDias = q.value(QStringLiteral("CM_DIAS")).toInt();
    c.bPorEmail = t("CM_POR_EMAIL") == QLatin1String("S");
    c.sMail = t("CM_MAIL");
    c.bBckFtp = t("CM_BCK_FTP") == QLatin1String("S");
    c.bBckCdb = t("CM_BCK_CDB") == QLatin1String("S");
    c.sDestCdb = t("CM_DEST_CDB");
    c.iDiasCdb = q.value(QStringLiteral("CM_DIAS_CDB")).toInt();
    c.bCdbFtp = t("CM_CDB_FTP") == QLatin1String("S");
    c.sFtp = t("CM_FTP");
    c.sFtpUser = t("CM_FTP_USER");
    // The stored text goes to Decifra untrimmed, unlike the other texts, because a changed
    // character could spoil the decryption.
    c.sFtpSenha = Instalacao::Decifra(q.value(QStringLiteral("CM_FTP_PSWD")).toString());
    c.sFtpDir = t("CM_FTP_DIR");
    // A NULL port becomes 0 and not the default 21, so Valida asks for it once an FTP option is
    // on.
    c.iFtpPorta = q.value(QStringLiteral("CM_FTP_PORTA")).toInt();
    // The two dates of the last runs are only read: Grava leaves them out of its columns, so
    // saving the settings does not put back an older date.
    c.ultBck = q.value(QStringLiteral("CM_ULT_BCK")).toDateTime();
    c.ultCdb = q.value(QStringLiteral("CM_ULT_CDB")).toDateTime();
    return c;
}

QString TBckPer::Valida() const
{
    // Each job is checked only when it is switched on, so a disabled job may keep incomplete
    // fields and still be saved.
    if (bBckPer) {
        if (sDest.trimmed().isEmpty())
            return QStringLiteral("Necessário selecionar uma pasta de destino para os backups.");
        if (bPorEmail && sMail.trimmed().isEmpty())
            return QStringLiteral("Necessário informar o e-mail para o qual será enviado o backup, ou desmarcar a opção "
                                  "de envio por e-mail.");
        if (iDias <= 0)
            return QStringLiteral("O campo: Fazer o backup periódico a cada XX dias, deve ser informado.");
    }
    if (bBckCdb) {
        if (sDestCdb.trimmed().isEmpty())
            return QStringLiteral("Necessário selecionar uma pasta de destino para as cópias de CDB.");
        if (iDiasCdb <= 0)
            return QStringLiteral("O campo: Fazer cópia de CDB a cada XX dias, deve ser informado.");
    }
    // Both jobs use the same FTP account, so one of them sending by FTP is enough to require all
    // its fields. These flags count even when the job itself is off.
    if (!bBckFtp && !bCdbFtp)
        return {};
    if (sFtp.trimmed().isEmpty())
        return QStringLiteral("O HOST do FTP deve ser informado.");
    if (sFtpUser.trimmed().isEmpty())
        return QStringLiteral("O USUARIO do FTP deve ser informado.");
    if (sFtpSenha.trimmed().isEmpty())
        return QStringLiteral("A SENHA do FTP deve ser informada.");
    if (sFtpDir.trimmed().isEmpty())
        return QStringLiteral("O DIRETORIO do FTP deve ser informado.");
    if (iFtpPorta <= 0)
        return QStringLiteral("A PORTA do FTP deve ser informada.");
    return {};
}

void TBckPer::Grava(TDMPrincipal& principal)
{
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // Zero and negative numbers are stored as a typed NULL: 7 stays 7, 0 becomes NULL.
    const auto nulo = [](int n) { return n > 0 ? QVariant(n) : QVariant(QMetaType(QMetaType::Int)); };
    QVariantMap v{{QStringLiteral("CM_BCK_PER"), sn(bBckPer)},
                  {QStringLiteral("CM_DEST"), sDest.trimmed()},
                  {QStringLiteral("CM_DIAS"), nulo(iDias)},
                  {QStringLiteral("CM_POR_EMAIL"), sn(bPorEmail)},
                  {QStringLiteral("CM_MAIL"), sMail.trimmed()},
                  {QStringLiteral("CM_BCK_FTP"), sn(bBckFtp)},
                  {QStringLiteral("CM_BCK_CDB"), sn(bBckCdb)},
                  {QStringLiteral("CM_DEST_CDB"), sDestCdb.trimmed()},
                  {QStringLiteral("CM_DIAS_CDB"), nulo(iDiasCdb)},
                  {QStringLiteral("CM_CDB_FTP"), sn(bCdbFtp)},
                  {QStringLiteral("CM_FTP"), sFtp.trimmed()},
                  {QStringLiteral("CM_FTP_USER"), sFtpUser.trimmed()},
                  {QStringLiteral("CM_FTP_PSWD"), Instalacao::Cifra(sFtpSenha)},
                  {QStringLiteral("CM_FTP_DIR"), sFtpDir.trimmed()},
                  {QStringLiteral("CM_FTP_PORTA"), nulo(iFtpPorta)},
                  {QStringLiteral("CM_FTP_ZAVOR"), QStringLiteral("N")}};
    if (iCodigo <= 0) {
        // The new code stays in iCodigo, so a second Grava on the same object updates this row. A
        // negative result throws, and since it is still not above 0 a later call tries the insert
        // again.
        iCodigo = principal.InsereLinhaIncrementa(QStringLiteral("TAB_BCK_PER"), QStringLiteral("CM_COD_BCK"), v);
        if (iCodigo < 0)
            throw std::runtime_error("Não foi possível salvar as configurações do backup periódico.");
        return;
    }
    QStringList sets;
    QVariantList valores;
    // Names and values are collected in the same pass over the map, so each "?" meets its own
    // value whatever order the map gives.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        valores << it.value();
    }
    // The code goes last, because the "?" of the where clause follows those of the set list.
    valores << iCodigo;
    ExecutaComando(principal.DBAUTO(),
                   QStringLiteral("update TAB_BCK_PER set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where CM_COD_BCK = ?"),
                   valores);
}
