// The walk-in budget's side of the record (TOs::OrcamentoAvulso): the new row with nobody's
// customer and vehicle, the save's demands on the typed vehicle and name, and the vehicle copy.
#include "orders/Os.h"

#include "orders/ClienteOs.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Creates a walk-in budget row, checks it before a save and fills its vehicle columns. The row is
// inserted first with this prompt as the customer name and blank vehicle columns, then opened by
// its key. The vehicle is kept outside the row, as a link looked up by the order's code. The check
// and the copy each query that link afresh, and the copy turns it into text columns on the open
// record.
const QString kNomeAvulso = s("<DIGITE O NOME DO CLIENTE>");

} // namespace

// Matches CM_NUM_ORC against the order's code, not its number. If several links exist, the lowest
// code wins, so repeated calls agree; with none the answer is -1, which callers test as <= 0.
int TOs::VeiculoAvulso(TDMPrincipal& principal, int iCodOs)
{
    const QVariant v = Sql::Primeiro(principal.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_CTR FROM TAB_CTR_CLI_VEC WHERE CM_NUM_ORC = ? "
                                                    "ORDER BY CM_COD_CTR"),
                                     {iCodOs});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// The map holds the same seven columns on every path. With no link or an empty view they keep
// their blank defaults, and the year is "0" rather than empty.
QVariantMap TOs::CopiaVeiculo(TDMPrincipal& principal, int iCodCtr)
{
    QVariantMap c{{QStringLiteral("CM_VEC"), QString()},     {QStringLiteral("CM_PLC_VEC"), QString()},
                  {QStringLiteral("CM_COR_VEC"), QString()}, {QStringLiteral("CM_FAB_VEC"), QString()},
                  {QStringLiteral("CM_ANO_VEC"), QStringLiteral("0")}, {QStringLiteral("CM_MTR_VEC"), QString()},
                  {QStringLiteral("CM_CMB_VEC"), QString()}};
    if (iCodCtr <= 0)
        return c;
    // The vehicle link's register view, read as the order window's vehicle panel reads it.
    const QVariantMap v = TClienteOs(principal).VisaoVeiculo(iCodCtr);
    if (v.isEmpty())
        return c;
    // A column that is null or absent from the view becomes an empty string, and padding is
    // trimmed.
    const auto texto = [&v](const char* campo) {
        const QVariant x = v.value(QLatin1String(campo));
        return x.isNull() ? QString() : x.toString().trimmed();
    };
    const QVariant ano = v.value(QStringLiteral("ANO_MODELO"));
    c[QStringLiteral("CM_VEC")] = TextoVeiculo(texto("MODELO"), texto("VERSAO"));
    c[QStringLiteral("CM_PLC_VEC")] = texto("PLACA");
    c[QStringLiteral("CM_COR_VEC")] = texto("COR");
    c[QStringLiteral("CM_FAB_VEC")] = texto("MONTADORA");
    // A null year and one that does not read as a whole number both end as "0"; 2015 becomes
    // "2015".
    c[QStringLiteral("CM_ANO_VEC")] = ano.isNull() ? QStringLiteral("0") : QString::number(ano.toInt());
    c[QStringLiteral("CM_MTR_VEC")] = texto("MOTOR");
    c[QStringLiteral("CM_CMB_VEC")] = texto("COMBUSTIVEL");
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
    // Typed nulls, so a setting that is off, or the lack of an earlier budget, stores NULL in that
    // column.
    QVariant mesGar(QMetaType::fromType<QString>()), kmGar(QMetaType::fromType<QString>()), msg(QMetaType::fromType<int>());
    if (garantia || rodape) {
        // Requiring a number keeps unsaved drafts from serving as the source.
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
    // Read once, so the entry date and time belong to the same instant even around midnight.
    const QDateTime agora = m_p.DataHoraServidor();
    // The twelve values bind by position and must follow the order of the question marks. The
    // station and process id let RemoveAbandonadas find the draft if this program ends before
    // saving. The leading :: on Codigo is needed because the member of that name would hide the
    // free function.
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

// Stops at the first failure: with both vehicle and name missing, only the vehicle notice appears.
// The link comes from the database, the name from the open record.
bool TOs::confereAvulso()
{
    if (VeiculoAvulso(m_p, Codigo()) <= 0) {
        m_p.Mensagens().Informacao(s("Defina um veículo para o cliente antes de salvar o orçamento."), QStringLiteral("Aviso"));
        return false;
    }
    // A name made only of spaces counts as empty.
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
    // Blanks are written too, so a vehicle no longer linked leaves none of its old text behind.
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        define(it.key(), it.value());
    // Before :: the compiler looks up Texto as a type or namespace; the inner Texto(...) is this
    // class's own field reader.
    define(QStringLiteral("CM_TEL_CLI"), Texto::AjustaTel(Texto(QStringLiteral("CM_TEL_CLI"))));
    define(QStringLiteral("CM_CEL_CLI"), Texto::AjustaTel(Texto(QStringLiteral("CM_CEL_CLI"))));
}
