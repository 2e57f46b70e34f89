#include "devices/ConfigsBematech.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace ConfigsBematech {

namespace {
const char* const kColunasConfigsBematech =
    "CM_COD_CFG_IMP_MP, CM_NOME_CFG, CM_MOD_ELO, CM_POR_TA, CM_MM_PAPEL, CM_PULA_LIN, CM_MOD_ELO_BAR, CM_ALT_BAR, "
    "CM_LRG_BAR, CM_POS_CAR_BAR, CM_FONT_BAR, CM_MRG_BAR";

TCfgImpMp leLinhaConfigsBematech(const QSqlQuery& q)
{
    TCfgImpMp c;
    c.iCod = q.value(0).toInt();
    c.sNome = q.value(1).toString();
    c.iModelo = q.value(2).toInt();
    c.sPorta = q.value(3).toString();
    c.iMilimetros = q.value(4).toInt();
    c.iPulaLinhas = q.value(5).toInt();
    c.sModeloBarra = q.value(6).toString().trimmed();
    if (c.sModeloBarra.isEmpty())
        c.sModeloBarra = QStringLiteral("0");
    c.iAltura = q.value(7).toInt();
    c.iLargura = q.value(8).toInt();
    c.iPosicao = q.value(9).toInt();
    c.iFonte = q.value(10).toInt();
    c.iMargem = q.value(11).toInt();
    return c;
}
} // namespace

QList<std::pair<int, QString>> Modelos()
{
    return {{0, s("MP-20 TH, MP-2000 CI, MP-2000 TH, MP-2100 TH, MP-2500 TH")},
            {1, s("MP-20 MI, MP-20 CI, MP-20 CI, MP-20 S")},
            {2, s("Blocos térmicos(serial DTR/DSR)")},
            {3, s("Bloco 112 mm")},
            {4, s("ThermalKiosk")},
            {5, s("MP-4000 TH")},
            {7, s("MP-4200 TH")}};
}

QList<std::pair<QString, QString>> Simbologias()
{
    const char* const nomes[] = {"NENHUM", "CODEABAR", "CODE128", "CODE39", "CODE93", "EAN13", "EAN8",
                                 "ISBN",   "ITF",      "MSI",     "PDF417", "PLESSEY", "UPCA", "UPCE"};
    QList<std::pair<QString, QString>> r;
    for (int i = 0; i < 14; ++i)
        r.append({QString::number(i), QString::fromLatin1(nomes[i])});
    return r;
}

QList<TCfgImpMp> Lista(TDMPrincipal& principal, int iExceto)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT %1 FROM TAB_CFG_IMP_MP WHERE CM_COD_CFG_IMP_MP <> ? ORDER BY CM_NOME_CFG")
                                    .arg(QString::fromLatin1(kColunasConfigsBematech)),
                                {iExceto});
    QList<TCfgImpMp> r;
    while (q.next())
        r << leLinhaConfigsBematech(q);
    return r;
}

std::optional<TCfgImpMp> Le(TDMPrincipal& principal, int iCod)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT %1 FROM TAB_CFG_IMP_MP WHERE CM_COD_CFG_IMP_MP = ?")
                                    .arg(QString::fromLatin1(kColunasConfigsBematech)),
                                {iCod});
    if (!q.next())
        return std::nullopt;
    return leLinhaConfigsBematech(q);
}

QString Valida(TDMPrincipal& principal, const TCfgImpMp& cfg, bool& bNome)
{
    bNome = false;
    const QString sNome = cfg.sNome.trimmed().toUpper();
    if (sNome.isEmpty()) {
        bNome = true;
        return s("O NOME da configuração deve ser informado. Ex: COMPUTADOR CAIXA 1, OFICINA etc.");
    }
    if (cfg.sModeloBarra.trimmed() != QLatin1String("0")) {
        if (cfg.iAltura < 1 || cfg.iAltura > 255)
            return s("A ALTURA do código de barras deve ser um valor entre 1 e 255.");
        if (cfg.iMargem < 0 || cfg.iMargem > 575)
            return s("A MARGEM do código de barras deve ser um valor entre 0 e 575.");
    }
    const int iOutras = Sql::Primeiro(principal.DBAUTO(),
                                      s("SELECT COUNT(*) FROM TAB_CFG_IMP_MP WHERE CM_NOME_CFG = ? AND CM_COD_CFG_IMP_MP <> ?"),
                                      {sNome, cfg.iCod})
                            .toInt();
    if (iOutras > 0) {
        bNome = true;
        return s("Esse NOME de configuração já foi utilizado. O programa não permite configurações com nomes repetidos.");
    }
    return {};
}

QString Salva(TDMPrincipal& principal, TCfgImpMp& cfg)
{
    bool bNome = false;
    if (QString erro = Valida(principal, cfg, bNome); !erro.isEmpty())
        return erro;
    cfg.sNome = cfg.sNome.trimmed().toUpper();
    const QVariantList valores{cfg.sNome,     cfg.iModelo,  cfg.sPorta,   cfg.iMilimetros, cfg.iPulaLinhas, cfg.sModeloBarra.trimmed(),
                               cfg.iAltura,   cfg.iLargura, cfg.iPosicao, cfg.iFonte,      cfg.iMargem};
    if (cfg.iCod > 0) {
        TUnitOfWork u(principal.DBAUTO());
        QVariantList v = valores;
        v << cfg.iCod;
        ExecutaComando(principal.DBAUTO(),
                       s("UPDATE TAB_CFG_IMP_MP SET CM_NOME_CFG = ?, CM_MOD_ELO = ?, CM_POR_TA = ?, CM_MM_PAPEL = ?, "
                         "CM_PULA_LIN = ?, CM_MOD_ELO_BAR = ?, CM_ALT_BAR = ?, CM_LRG_BAR = ?, CM_POS_CAR_BAR = ?, "
                         "CM_FONT_BAR = ?, CM_MRG_BAR = ? WHERE CM_COD_CFG_IMP_MP = ?"),
                       v);
        u.Confirma();
        return {};
    }
    QVariantMap linha;
    const QStringList colunas = QString::fromLatin1(kColunasConfigsBematech).split(QStringLiteral(", "));
    for (int i = 1; i < colunas.size(); ++i)
        linha.insert(colunas.at(i), valores.at(i - 1));
    const int iCod = principal.InsereLinhaIncrementa(s("TAB_CFG_IMP_MP"), s("CM_COD_CFG_IMP_MP"), linha);
    if (iCod <= 0)
        return s("Não foi possível criar a configuração. Tente novamente.");
    cfg.iCod = iCod;
    return {};
}

int Usos(TDMPrincipal& principal, int iCod)
{
    return Sql::Primeiro(principal.DBAUTO(),
                         s("SELECT (SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_MOD_ELO_IMP = 'BEMATECH' AND "
                           "CM_COD_CFG_EXT = ?) + (SELECT COUNT(*) FROM TAB_CTR_IMP_MP WHERE CM_COD_CFG_IMP_MP = ?) "
                           "FROM RDB$DATABASE"),
                         {iCod, iCod})
        .toInt();
}

bool Apaga(TDMPrincipal& principal, int iCod, const std::function<int()>& escolheSubstituta)
{
    IMensagens& msg = principal.Mensagens();
    int iSubstituta = -1;
    if (Usos(principal, iCod) > 0) {
        msg.Aviso(s("Essa configuração está sendo utilizada. Necessário selecionar uma configuração para substituí-la "
                    "antes de apagá-la."),
                  kAviso);
        iSubstituta = escolheSubstituta ? escolheSubstituta() : -1;
        if (iSubstituta <= 0 || iSubstituta == iCod) {
            msg.Aviso(s("Usuário não selecionou uma configuração substituta. A configuração NÃO foi apagada."), kAviso);
            return false;
        }
    }
    // The uses move and the set-up goes in one step: a failure leaves every document on a set-up
    // that exists.
    TUnitOfWork u(principal.DBAUTO());
    if (iSubstituta > 0) {
        ExecutaComando(principal.DBAUTO(),
                       s("UPDATE TAB_CTR_IMP_MP SET CM_COD_CFG_IMP_MP = ? WHERE CM_COD_CFG_IMP_MP = ?"),
                       {iSubstituta, iCod});
        ExecutaComando(principal.DBAUTO(),
                       s("UPDATE TAB_CTR_IMP_CAIXA SET CM_COD_CFG_EXT = ? WHERE CM_MOD_ELO_IMP = 'BEMATECH' AND "
                         "CM_COD_CFG_EXT = ?"),
                       {iSubstituta, iCod});
    }
    ExecutaComando(principal.DBAUTO(), s("DELETE FROM TAB_CFG_IMP_MP WHERE CM_COD_CFG_IMP_MP = ?"), {iCod});
    u.Confirma();
    msg.Aviso(s("A configuração foi apagada com sucesso."), kAviso);
    return true;
}

TAtribuicao Atribuicao(TDMPrincipal& principal, const QString& sTipo)
{
    TAtribuicao r;
    r.iCodCtrImpMP = principal.DevolveCtrImpMp(sTipo);
    const QSqlDatabase db = principal.DBAUTO();
    r.sSelecionada = Sql::Primeiro(db,
                                   s("SELECT CFG.CM_NOME_CFG FROM TAB_CTR_IMP_MP CTR "
                                     "JOIN TAB_PC_IMP_MP PC ON PC.CM_COD_PC_IMP_MP = CTR.CM_COD_PC_IMP_MP "
                                     "JOIN TAB_IMP_MP IMP ON IMP.CM_COD_IMP_MP = CTR.CM_COD_IMP_MP "
                                     "JOIN TAB_CFG_IMP_MP CFG ON CFG.CM_COD_CFG_IMP_MP = CTR.CM_COD_CFG_IMP_MP "
                                     "WHERE PC.CM_NOME_PC = ? AND IMP.CM_DES_CRI = ?"),
                                   {principal.NomePCImpCaixa(), sTipo})
                         .toString()
                         .trimmed();
    for (const QVariantMap& m : Sql::Linhas(db, s("SELECT CM_NOME_CFG FROM TAB_CFG_IMP_MP ORDER BY CM_NOME_CFG"), {}))
        r.nomes << m.value(s("CM_NOME_CFG")).toString().trimmed();
    if (!r.nomes.contains(r.sSelecionada))
        r.sSelecionada.clear();
    return r;
}

void Atribui(TDMPrincipal& principal, const QString& sNomeCfg, int iCodCtrImpMP)
{
    const QVariant cfg =
        Sql::Primeiro(principal.DBAUTO(), s("SELECT FIRST 1 CM_COD_CFG_IMP_MP FROM TAB_CFG_IMP_MP WHERE CM_NOME_CFG = ?"), {sNomeCfg});
    if (!cfg.isValid() || cfg.isNull() || iCodCtrImpMP <= 0)
        return;
    Sql::Consulta(principal.DBAUTO(), s("UPDATE TAB_CTR_IMP_MP SET CM_COD_CFG_IMP_MP = ? WHERE CM_COD_CTR_IMP_MP = ?"),
                  {cfg.toInt(), iCodCtrImpMP});
}

} // namespace ConfigsBematech
