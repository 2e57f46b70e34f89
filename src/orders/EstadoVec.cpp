#include "orders/EstadoVec.h"

#include "core/StatusDocumento.h"
#include "database/Colunas.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QHash>
#include <QSqlRecord>

namespace {
QString textoEstadoVec(const QSqlQuery& q, const char* campo)
{
    return q.value(s(campo)).toString().trimmed();
}
} // namespace

TEstadoVec::TEstadoVec(TDMPrincipal& principal, int iCodOs) : m_p(principal), m_iCodOs(iCodOs) {}

const QStringList& TEstadoVec::TiposCodigo()
{
    static const QStringList l{s("CAR"), s("MOT"), s("CMH")};
    return l;
}

const QStringList& TEstadoVec::TiposTexto()
{
    static const QStringList l{s("Carro"), s("Moto"), s("Caminhão")};
    return l;
}

const QStringList& TEstadoVec::NiveisCombustivel()
{
    static const QStringList l{s("vazio"), s("1/4"), s("meio"), s("3/4"), s("cheio")};
    return l;
}

bool TEstadoVec::StatusFechado(const QString& sStatus)
{
    static const QStringList fechados{Codigo(TStatusDocumento::Cancelada), Codigo(TStatusDocumento::Caixa),
                                      Codigo(TStatusDocumento::Carteira), Codigo(TStatusDocumento::Quitada),
                                      Codigo(TStatusDocumento::Faturada)};
    return fechados.contains(sStatus.trimmed().toUpper());
}

QString TEstadoVec::MensagemFechada(const QString& sStatus)
{
    return s("Essa OS está marcada como: ") + sStatus.trimmed() + s(", ") + s("Portanto não poderá ser alterada.");
}

std::optional<TEstadoVec::TCabecalho> TEstadoVec::Cabecalho()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT O.CM_NOM_CLI, O.CM_VEC, O.CM_PLC_VEC, O.CM_ANO_VEC, O.CM_CMB_VEC, O.CM_COR_VEC, O.CM_MTR_VEC, "
                                  "O.CM_TIP, O.CM_TIP_ORC, O.CM_TEL_CLI, O.CM_CEL_CLI, O.CM_STA_TUS, C.CM_CNPJ_CLI, C.CM_IE_CLI, "
                                  "C.CM_TEL1_CLI, C.CM_TEL2_CLI, C.CM_TC1_CLI, C.CM_TCM_CLI "
                                  "FROM TAB_CAD_OS O LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = O.CM_COD_CLI WHERE O.CM_COD_OS = ?"),
                                {m_iCodOs});
    if (!q.next())
        return std::nullopt;
    TCabecalho c;
    c.sNome = textoEstadoVec(q, "CM_NOM_CLI");
    c.sVeiculo = textoEstadoVec(q, "CM_VEC");
    c.sPlaca = textoEstadoVec(q, "CM_PLC_VEC");
    c.sAno = textoEstadoVec(q, "CM_ANO_VEC");
    c.sCombustivel = textoEstadoVec(q, "CM_CMB_VEC");
    c.sCor = textoEstadoVec(q, "CM_COR_VEC");
    c.sMotor = textoEstadoVec(q, "CM_MTR_VEC");
    c.sDocumento = textoEstadoVec(q, "CM_CNPJ_CLI");
    c.sRgIe = textoEstadoVec(q, "CM_IE_CLI");
    c.sStatus = textoEstadoVec(q, "CM_STA_TUS");
    c.bAvulso = textoEstadoVec(q, "CM_TIP") == s("OC") && textoEstadoVec(q, "CM_TIP_ORC") == s("AVU");
    if (c.bAvulso) {
        const QString tel = textoEstadoVec(q, "CM_TEL_CLI"), cel = textoEstadoVec(q, "CM_CEL_CLI");
        if (!tel.isEmpty())
            c.sTelefones = s("Tel:") + tel;
        if (!cel.isEmpty())
            c.sTelefones += s(" Cel:") + cel;
    } else {
        QStringList fones;
        for (const char* f : {"CM_TEL1_CLI", "CM_TEL2_CLI", "CM_TC1_CLI", "CM_TCM_CLI"})
            if (!textoEstadoVec(q, f).isEmpty())
                fones << textoEstadoVec(q, f);
        c.sTelefones = fones.join(s(" / "));
    }
    return c;
}

TEstadoVec::TEstado TEstadoVec::Le()
{
    TEstado e;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_COD_ADO, CM_TIP_VEC, CM_KM, CM_CMB, CM_PNE, CM_LAT_ESQ, CM_LAT_DIR, CM_FRE_NTE, CM_TRA_SEI, "
                                  "CM_SUP_ERI, CM_INT_ERN, CM_OBS FROM TAB_EST_ADO_VEC WHERE CM_COD_OS = ?"),
                                {m_iCodOs});
    if (q.next()) {
        e.iCodAdo = q.value(0).toInt();
        e.sTipo = textoEstadoVec(q, "CM_TIP_VEC");
        e.sKm = textoEstadoVec(q, "CM_KM");
        e.sCombustivel = textoEstadoVec(q, "CM_CMB");
        e.sPneus = textoEstadoVec(q, "CM_PNE");
        e.sLatEsq = textoEstadoVec(q, "CM_LAT_ESQ");
        e.sLatDir = textoEstadoVec(q, "CM_LAT_DIR");
        e.sFrente = textoEstadoVec(q, "CM_FRE_NTE");
        e.sTraseira = textoEstadoVec(q, "CM_TRA_SEI");
        e.sSuperior = textoEstadoVec(q, "CM_SUP_ERI");
        e.sInterno = textoEstadoVec(q, "CM_INT_ERN");
        e.sObs = q.value(s("CM_OBS")).toString();
        return e;
    }
    e.sKm = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_KM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {m_iCodOs}).toString().trimmed();
    return e;
}

QString TEstadoVec::Bloqueio()
{
    const QString st = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {m_iCodOs}).toString().trimmed();
    return StatusFechado(st) ? MensagemFechada(st) : QString();
}

bool TEstadoVec::Salva(TEstado& e)
{
    m_erro = Bloqueio();
    if (!m_erro.isEmpty())
        return false;
    // The fields hold what the columns hold: a longer remark would be refused by the engine and
    // the whole state lost with it.
    const QVariantMap valores{{s("CM_COD_OS"), m_iCodOs},
                              {s("CM_TIP_VEC"), e.sTipo.left(3)},
                              {s("CM_KM"), e.sKm.left(30)},
                              {s("CM_CMB"), e.sCombustivel.left(30)},
                              {s("CM_PNE"), e.sPneus.left(30)},
                              {s("CM_LAT_ESQ"), e.sLatEsq.left(100)},
                              {s("CM_LAT_DIR"), e.sLatDir.left(100)},
                              {s("CM_FRE_NTE"), e.sFrente.left(100)},
                              {s("CM_TRA_SEI"), e.sTraseira.left(100)},
                              {s("CM_SUP_ERI"), e.sSuperior.left(100)},
                              {s("CM_INT_ERN"), e.sInterno.left(100)},
                              {s("CM_OBS"), e.sObs.left(255)}};
    // A character the database cannot keep is refused here, naming the field, instead of by the
    // engine half-way.
    static const QHash<QString, QString> rotulos{{s("CM_KM"), s("Quilometragem")},     {s("CM_CMB"), s("Combustível")},
                                                 {s("CM_PNE"), s("Pneus")},             {s("CM_LAT_ESQ"), s("Lateral Esquerda")},
                                                 {s("CM_LAT_DIR"), s("Lateral Direita")}, {s("CM_FRE_NTE"), s("Dianteira")},
                                                 {s("CM_TRA_SEI"), s("Traseira")},       {s("CM_SUP_ERI"), s("Superior")},
                                                 {s("CM_INT_ERN"), s("Interno")},        {s("CM_OBS"), s("Observações")}};
    QList<Colunas::TValor> verificar;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        verificar.append({it.key(), it.value(), rotulos.value(it.key())});
    const Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), s("TAB_EST_ADO_VEC"), verificar);
    if (!r.bAceito) {
        m_erro = r.sMensagem;
        return false;
    }
    TUnitOfWork uow(m_p.DBAUTO());
    // The row another station saved meanwhile is the order's row: it is updated, not doubled.
    const QVariant existente = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_ADO FROM TAB_EST_ADO_VEC WHERE CM_COD_OS = ?"), {m_iCodOs});
    if (existente.isValid()) {
        e.iCodAdo = existente.toInt();
        QStringList sets;
        QVariantList vals;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            sets << it.key() + s(" = ?");
            vals << it.value();
        }
        vals << e.iCodAdo;
        Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_EST_ADO_VEC SET ") + sets.join(s(", ")) + s(" WHERE CM_COD_ADO = ?"), vals);
    } else {
        const int chave = m_p.InsereLinhaIncrementa(s("TAB_EST_ADO_VEC"), s("CM_COD_ADO"), valores);
        if (chave < 0) {
            m_erro = s("Não foi possível salvar o registro, tente novamente");
            return false;
        }
        e.iCodAdo = chave;
    }
    uow.Confirma();
    return true;
}
