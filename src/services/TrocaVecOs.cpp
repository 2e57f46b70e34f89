/*
 * Replaces the vehicle held in a TAB_CAD_OS row by one picked from the customer's list.
 * leDocumento takes a snapshot of the row and alteravel judges it, and both the opening checks and
 * the change itself go through that pair, so a status is tested on fresh data. Utiliza asks first,
 * then its prepara step reads again and builds a column map, which goes either to the
 * GravaNoDocumento callback or into an UPDATE here. bOrc is shared state: it picks the wording of
 * the notices, so it is refreshed from the stored row before they are given.
 */
#include "services/TrocaVecOs.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

constexpr int kTelaAlterarVeiculo = 58; // "Alterar veículo da Ordem de Serviço"

// Widths of the document's vehicle columns the list can exceed (model 100 + version 150, maker
// 50): cut, so a long name does not make the engine refuse the whole change.
constexpr int kTamVecTrocaVecOs = 250;
constexpr int kTamFab = 40;

// Exact, case-sensitive match after trimming, so padding around a stored status does not matter. A
// blank status is not in the list and counts as open.
bool fechado(const QString& status)
{
    static const QStringList f = {Codigo(TStatusDocumento::Cancelada), Codigo(TStatusDocumento::Caixa),
                                  Codigo(TStatusDocumento::Carteira), Codigo(TStatusDocumento::Faturada),
                                  Codigo(TStatusDocumento::Quitada)};
    return f.contains(status.trimmed());
}

// Snapshot of one row. The defaults stand for a missing document, so callers test bExiste before
// they trust the other fields.
struct TDocumento {
    bool bExiste = false;
    bool bOrc = false; // the row is a budget (CM_TIP 'OC'), whatever the opener said
    int iCodCli = 0;
    QString sNumero, sStatus, sVec, sPlaca, sNomeCli;
};

TDocumento leDocumento(TDMPrincipal& p, int iCodOS)
{
    QSqlQuery q(p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(s("SELECT CM_COD_CLI, CM_NUM_OS, CM_STA_TUS, CM_VEC, CM_PLC_VEC, CM_NOM_CLI, CM_TIP FROM TAB_CAD_OS "
                "WHERE CM_COD_OS = ?"));
    q.addBindValue(iCodOS);
    Executa(q);
    TDocumento d;
    if (!q.next())
        return d;
    d.bExiste = true;
    d.iCodCli = q.value(0).toInt();
    // Null is tested first because a null variant of a numeric type converts to "0", which would
    // then appear in the log as a document number.
    d.sNumero = q.value(1).isNull() ? QString() : q.value(1).toString();
    d.sStatus = q.value(2).toString().trimmed();
    d.sVec = q.value(3).toString();
    d.sPlaca = q.value(4).toString();
    d.sNomeCli = q.value(5).toString();
    d.bOrc = q.value(6).toString().trimmed() == QLatin1String("OC");
    return d;
}

// The document exists and is not closed; otherwise its notice, in the words of its kind.
bool alteravel(TDMPrincipal& p, bool bOrc, const TDocumento& d)
{
    // A missing row has no kind of its own, so this notice follows the caller's bOrc; the closed
    // notice below can use the kind that was read.
    if (!d.bExiste) {
        p.Mensagens().Aviso(s(bOrc ? "Orçamento não encontrado." : "Ordem de serviço não encontrada."), s("Aviso"));
        return false;
    }
    if (fechado(d.sStatus)) {
        p.Mensagens().Aviso(d.bOrc ? s("Esse ORÇAMENTO está marcado como: ") + d.sStatus + s(",") + s(" ") +
                                         s("Portanto não poderá ser alterado.")
                                   : s("Essa OS está marcada como: ") + d.sStatus + s(",") + s(" ") +
                                         s("Portanto não poderá ser alterada."),
                            s("Aviso"));
        return false;
    }
    return true;
}

} // namespace

// Chooses by the member bOrc as it stands at the call, so refresh it from the document before
// asking for a text.
QString TTrocaVecOs::aviso(const char* sOS, const char* sOrc) const
{
    return s(bOrc ? sOrc : sOS);
}

int TTrocaVecOs::clienteDoDocumento()
{
    const TDocumento d = leDocumento(m_p, iCodOS);
    return d.bExiste ? d.iCodCli : 0;
}

int TTrocaVecOs::ClienteAtual()
{
    return iCodCli > 0 ? iCodCli : clienteDoDocumento();
}

bool TTrocaVecOs::PodeAlterar()
{
    // bOrc keeps the opener's value when the row is missing, which leaves alteravel a kind to word
    // its notice with.
    const TDocumento d = leDocumento(m_p, iCodOS);
    if (d.bExiste)
        bOrc = d.bOrc;
    return alteravel(m_p, bOrc, d);
}

bool TTrocaVecOs::PodeAbrir()
{
    // The document is tested first, so a closed or missing one gets its notice without the user
    // being asked for the right.
    return PodeAlterar() && m_p.TemAutorizacao(kTelaAlterarVeiculo);
}

QString TTrocaVecOs::NomeCliente()
{
    return leDocumento(m_p, iCodOS).sNomeCli;
}

void TTrocaVecOs::AbreLista(QSqlQueryModel& modelo, const TVeiculosCli::TFiltro& filtro)
{
    TVeiculosCli(m_p).AbreLista(modelo, ClienteAtual(), TVeiculosCli::TOrdem::Modelo, filtro);
}

QString TTrocaVecOs::TextoVeiculo(const QString& sModelo, const QString& sVersao)
{
    // Only a version equal to "PADRAO" is dropped; "PADRAO 1.0" stays whole. With model "GOL" and
    // version "1.0 NAO DEFINIDA" the result is "GOL 1.0 ", trailing blank included.
    QString versao = sVersao == QLatin1String("PADRAO") ? QString() : sVersao;
    versao.remove(s("NAO DEFINIDA"));
    return sModelo + QLatin1Char(' ') + versao;
}

bool TTrocaVecOs::Utiliza(int iCodCtr)
{
    {
        // The stored row says which kind of document this is: its questions and its log line
        // follow it, not what the opener passed.
        const TDocumento d = leDocumento(m_p, iCodOS);
        if (d.bExiste)
            bOrc = d.bOrc;
    }
    if (iCodCtr <= 0) {
        m_p.Mensagens().Aviso(aviso("Nenhum veículo selecionado para ser utilizado na OS.",
                                    "Nenhum veículo selecionado para ser utilizado no ORÇAMENTO."),
                              s("Aviso"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(aviso("Deseja alterar o veículo da OS pelo veículo selecionado?",
                                        "Deseja alterar o veículo do ORÇAMENTO pelo veículo selecionado?"),
                                  s("Pergunta")))
        return false;

    // Filled by prepara through its reference captures and used again for the log line after the
    // write, so they must outlive both branches below.
    TDocumento antes;
    QString sModelo, sPlaca;
    QVariantMap colunas;
    // The stored row as it is now: another station may have closed the document or changed its
    // vehicle since the window opened. False (its notice given) when the change cannot go on.
    const auto prepara = [&] {
        antes = leDocumento(m_p, iCodOS);
        if (!alteravel(m_p, bOrc, antes))
            return false;
        QSqlRecord v;
        {
            // Only the document's customer's vehicles can go into it.
            QSqlQueryModel lista;
            // Uses the customer just read from the row, not ClienteAtual(): iCodCli may name
            // another customer, and that one's vehicles must not pass.
            TVeiculosCli(m_p).AbreLista(lista, antes.iCodCli);
            for (int i = 0; i < lista.rowCount() && v.isEmpty(); ++i)
                if (lista.record(i).value(s("CODCTR")).toInt() == iCodCtr)
                    v = lista.record(i);
        }
        // An empty record means no listed vehicle has the key iCodCtr, for instance when it was
        // removed while the question was open.
        if (v.isEmpty()) {
            m_p.Mensagens().Informacao(s("O veículo selecionado não existe mais."), s("Informação"));
            return false;
        }
        sModelo = v.value(s("MODELO")).toString();
        sPlaca = v.value(s("PLACA")).toString();
        const QVariant ano = v.value(s("ANO"));
        // The cut comes after joining: a model of 100 and a version of 150 make 251 characters
        // with the blank, so the last one is lost.
        colunas = {{s("CM_VEC"), TextoVeiculo(sModelo, v.value(s("VERSAO")).toString()).left(kTamVecTrocaVecOs)},
                   {s("CM_PLC_VEC"), sPlaca},
                   {s("CM_COR_VEC"), v.value(s("COR")).toString()},
                   {s("CM_FAB_VEC"), v.value(s("MONTADORA")).toString().left(kTamFab)},
                   {s("CM_ANO_VEC"), ano.isNull() ? QString() : ano.toString()},
                   {s("CM_MTR_VEC"), v.value(s("MOTOR")).toString()},
                   {s("CM_CMB_VEC"), v.value(s("COMBUSTIVEL")).toString()},
                   {s("CM_CTR_VEC"), iCodCtr}};
        return true;
    };

    if (GravaNoDocumento) {
        // prepara runs first, so the callback receives a map only after the document and the
        // vehicle have passed. A refusal from either ends here with nothing logged.
        if (!prepara() || !GravaNoDocumento(colunas))
            return false;
    } else {
        // Opened before prepara so that the checks and the UPDATE belong to the same unit. A
        // refusal returns before any write is made.
        TUnitOfWork uow(m_p.DBAUTO());
        if (!prepara())
            return false;
        QStringList sets;
        QSqlQuery q(m_p.DBAUTO());
        // The map iterates in key order, and the binding loop below walks it the same way; that
        // shared order pairs each "?" with its value. The document key is bound last, for the
        // WHERE.
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            sets << it.key() + s(" = ?");
        q.prepare(s("UPDATE TAB_CAD_OS SET ") + sets.join(s(", ")) + s(" WHERE CM_COD_OS = ?"));
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            q.addBindValue(it.value());
        q.addBindValue(iCodOS);
        Executa(q);
        uow.Confirma();
    }

    // The old side comes from the snapshot taken before the write, the new side from the list,
    // where only the model is named: "GOL 1.0/placa:AAA0001 para:UNO/placa:BBB0002".
    const QString de = antes.sVec + s("/placa:") + antes.sPlaca + s(" para:") + sModelo + s("/placa:") + sPlaca;
    if (antes.bOrc)
        m_p.RegistraLOG(s("Alterou veículo do Orcamento: ") + de, s("ORC nr-") + antes.sNumero);
    else
        m_p.RegistraLOG(s("Alterou veículo da OS de: ") + de, s("OS nr-") + antes.sNumero);
    m_p.Mensagens().Aviso(aviso("O veículo da OS foi alterado.", "O veículo do ORÇAMENTO foi alterado."), s("Aviso"));
    return true;
}
