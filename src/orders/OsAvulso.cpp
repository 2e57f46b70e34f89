// The walk-in budget's side of the record (TOs::OrcamentoAvulso): the new row with nobody's
// customer and vehicle, the save's demands on the typed vehicle and name, and the vehicle copy.
#include "orders/Os.h"

#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "shell/modulo/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

const QString kNomeAvulso = s("<DIGITE O NOME DO CLIENTE>");

} // namespace

int TOs::VeiculoAvulso(TDMPrincipal& principal, int iCodOs)
{
    const QVariant v = Sql::Primeiro(principal.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_CTR FROM TAB_CTR_CLI_VEC WHERE CM_NUM_ORC = ? "
                                                    "ORDER BY CM_COD_CTR"),
                                     {iCodOs});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

QVariantMap TOs::CopiaVeiculo(TDMPrincipal& principal, int iCodCtr)
{
    QVariantMap c{{QStringLiteral("CM_VEC"), QString()},     {QStringLiteral("CM_PLC_VEC"), QString()},
                  {QStringLiteral("CM_COR_VEC"), QString()}, {QStringLiteral("CM_FAB_VEC"), QString()},
                  {QStringLiteral("CM_ANO_VEC"), QStringLiteral("0")}, {QStringLiteral("CM_MTR_VEC"), QString()},
                  {QStringLiteral("CM_CMB_VEC"), QString()}};
    if (iCodCtr <= 0)
        return c;
    QSqlQuery v = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT COALESCE(M.CM_MODELO, V.CM_MODELO), COALESCE(VS.CM_VERSAO, V.CM_VERSAO), V.CM_PLC_VEC, "
                                               "COALESCE(CO.CM_COR, V.CM_COR_VEC), COALESCE(MT.CM_MONTADORA, V.CM_MONTADORA, V.CM_FAB_VEC), "
                                               "V.CM_ANO_MODELO, COALESCE(MO.CM_MOTOR, V.CM_MTR_VEC), COALESCE(CB.CM_COMBUSTIVEL, V.CM_CMB) "
                                               "FROM TAB_CTR_CLI_VEC V "
                                               "LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = V.CM_COD_MODELO "
                                               "LEFT JOIN TAB_VERSAO_VEICULO VS ON VS.CM_COD_VERSAO = V.CM_COD_VERSAO "
                                               "LEFT JOIN TAB_MONTADORA MT ON MT.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
                                               "LEFT JOIN TAB_CAD_MOTOR MO ON MO.CM_COD_MOTOR = V.CM_COD_MOTOR "
                                               "LEFT JOIN TAB_CAD_COR CO ON CO.CM_COD_COR = V.CM_COD_COR "
                                               "LEFT JOIN TAB_CAD_COMBUSTIVEL CB ON CB.CM_COD_COMBUSTIVEL = V.CM_COD_COMBUSTIVEL "
                                               "WHERE V.CM_COD_CTR = ?"),
                                {iCodCtr});
    if (!v.next())
        return c;
    const auto texto = [&v](int i) { return v.value(i).isNull() ? QString() : v.value(i).toString().trimmed(); };
    c[QStringLiteral("CM_VEC")] = TextoVeiculo(texto(0), texto(1));
    c[QStringLiteral("CM_PLC_VEC")] = texto(2);
    c[QStringLiteral("CM_COR_VEC")] = texto(3);
    c[QStringLiteral("CM_FAB_VEC")] = texto(4);
    c[QStringLiteral("CM_ANO_VEC")] = v.value(5).isNull() ? QStringLiteral("0") : QString::number(v.value(5).toInt());
    c[QStringLiteral("CM_MTR_VEC")] = texto(6);
    c[QStringLiteral("CM_CMB_VEC")] = texto(7);
    return c;
}

bool TOs::novoAvulso()
{
    // The key drawn first: a key that cannot be had stores nothing.
    const int chave = m_p.GeraSequence(QStringLiteral("TAB_CAD_OS"), QStringLiteral("GEN_TAB_CAD_OS_ID"));
    if (chave <= 0) {
        m_p.Mensagens().Aviso(s("Não foi possível inserir o registro, tente novamente"), QStringLiteral("Aviso"));
        return false;
    }
    // The warranty texts and the message of the last walk-in budget, as the settings ask.
    m_p.AbreCfgGer();
    const bool garantia = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_GAR_OS")));
    const bool rodape = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_ROD_APE")));
    QVariant mesGar(QMetaType::fromType<QString>()), kmGar(QMetaType::fromType<QString>()), msg(QMetaType::fromType<int>());
    if (garantia || rodape) {
        QSqlQuery u = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_MES_GAR, CM_KM_GAR, CM_COD_MSG FROM TAB_CAD_OS WHERE ") +
                                                      filtroTipo() + QStringLiteral(" AND CM_NUM_OS IS NOT NULL") + ordemNumero(true));
        if (u.next()) {
            if (garantia) {
                mesGar = u.value(0);
                kmGar = u.value(1);
            }
            if (rodape)
                msg = u.value(2);
        }
    }
    const QDateTime agora = m_p.DataHoraServidor();
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_NOM_CLI, CM_PES_SOA, CM_VEC, "
                                  "CM_PLC_VEC, CM_COR_VEC, CM_FAB_VEC, CM_ANO_VEC, CM_MTR_VEC, CM_CMB_VEC, CM_DAT_ENT, CM_HOR_ENT, "
                                  "CM_MES_GAR, CM_KM_GAR, CM_COD_MSG, CM_VAL_SINAL, CM_STA_TUS, CM_TIP_VRJ, CM_VAL_DES, CM_VAL_PER, "
                                  "CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_BLO_QUE, CM_COD_SEG, CM_PC_NOVO, "
                                  "CM_PID_NOVO, CM_NAO_APR) VALUES (?, ?, ?, 1, ?, 'F', '', '', '', '', '0', '', '', ?, ?, ?, ?, ?, 0, "
                                  "?, 'N', 0, 0, 0, 0, 0, 0, 0, 'N', -1, ?, ?, 'False')"),
                   {chave, TipoLinhas(), OrigemOrcamento(), kNomeAvulso, agora.date(), agora.time(), mesGar, kmGar, msg,
                    ::Codigo(TStatusDocumento::EmAberto), Estacao(m_p), static_cast<int>(QCoreApplication::applicationPid())});
    return Abre(chave);
}

bool TOs::confereAvulso()
{
    if (VeiculoAvulso(m_p, Codigo()) <= 0) {
        m_p.Mensagens().Informacao(s("Defina um veículo para o cliente antes de salvar o orçamento."), QStringLiteral("Aviso"));
        return false;
    }
    if (Texto(QStringLiteral("CM_NOM_CLI")).trimmed().isEmpty()) {
        m_p.Mensagens().Informacao(s("O nome do cliente precisa ser preenchido."), QStringLiteral("Aviso"));
        return false;
    }
    return true;
}

void TOs::copiaVeiculoAvulso()
{
    // The vehicle as stored now: another window (or station) may have changed it since.
    const QVariantMap c = CopiaVeiculo(m_p, VeiculoAvulso(m_p, Codigo()));
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        define(it.key(), it.value());
    define(QStringLiteral("CM_TEL_CLI"), Texto::AjustaTel(Texto(QStringLiteral("CM_TEL_CLI"))));
    define(QStringLiteral("CM_CEL_CLI"), Texto::AjustaTel(Texto(QStringLiteral("CM_CEL_CLI"))));
}
