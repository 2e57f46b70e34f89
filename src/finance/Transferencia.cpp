#include "finance/Transferencia.h"

#include "core/TipoTransferencia.h"
#include "core/StatusDocumento.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/Transferencias.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariantMap>

TTransferencia::TTransferencia(TDMPrincipal& principal) : m_p(principal) {}

const QList<QPair<QString, QString>>& TTransferencia::Tipos()
{
    static const QList<QPair<QString, QString>> tipos{
        {s("Transferência"), Codigo(TTipoTransferencia::Transferencia)},
        {Codigo(TTipoTransferencia::Doc), Codigo(TTipoTransferencia::Doc)},
        {Codigo(TTipoTransferencia::Ted), Codigo(TTipoTransferencia::Ted)},
        {QStringLiteral("Saque"), Codigo(TTipoTransferencia::Saque)},
    };
    return tipos;
}

int TTransferencia::DescricaoDaTaxa(const QString& sTipo)
{
    if (sTipo == Codigo(TTipoTransferencia::Ted))
        return 2;
    if (sTipo == Codigo(TTipoTransferencia::Saque))
        return 3;
    if (sTipo == Codigo(TTipoTransferencia::Transferencia))
        return 4;
    return 1;
}

QList<TTransferencia::TConta> TTransferencia::Contas() const
{
    QList<TConta> r;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA, CM_COD_BCO"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

void TTransferencia::Novo()
{
    m_dados = TDados();
    m_dados.datCad = m_p.DataServidor();
    m_dados.datDebito = m_dados.datCad;
}

bool TTransferencia::Carrega(int iCodTransf)
{
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CM_COD_TRANSF, CM_VAL_TRANSF, CM_DAT_CAD, CM_DAT_DEBITO, CM_DAT_CRED, CM_COD_BCO_ORIG, "
                             "CM_COD_BCO_DEST, CM_TIP_TRANSF, CM_TEM_TAXA, CM_VAL_TAXA, CM_COD_CONTA_TAXA, CM_HISTORICO "
                             "FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"));
    q.addBindValue(iCodTransf);
    Executa(q);
    if (!q.next()) {
        m_p.Mensagens().Aviso(s("Transferência não encontrada. Ela pode ter sido excluída em outra estação."), kAviso);
        return false;
    }
    const QString tipo = q.value(7).toString().trimmed();
    if (ConjuntoCodigos({TTipoTransferencia::Suprimento, TTipoTransferencia::Sangria, TTipoTransferencia::Troco}).contains(tipo)) {
        m_p.Mensagens().Aviso(s("Não é possível alterar uma transferência relacionada a CAIXAS DE RECEBIMENTO da fatura."),
                              kAviso);
        return false;
    }
    TDados d;
    d.iCodTransf = q.value(0).toInt();
    d.iValor = TCentavos::DeColuna(q.value(1));
    d.datCad = q.value(2).toDate();
    d.datDebito = q.value(3).toDate();
    d.datCred = q.value(4).toDate();
    d.iCodBcoOrig = q.value(5).isNull() ? -1 : q.value(5).toInt();
    d.iCodBcoDest = q.value(6).isNull() ? -1 : q.value(6).toInt();
    d.sTipo = tipo;
    d.bComTaxa = q.value(8).toString() == QLatin1String("S");
    d.iTaxa = TCentavos::DeColuna(q.value(9));
    d.iCodContaTaxa = q.value(10).isNull() ? -1 : q.value(10).toInt();
    d.sHistorico = q.value(11).toString();
    m_dados = d;
    return true;
}

bool TTransferencia::VerificaTaxa()
{
    if (!m_dados.bComTaxa || (m_dados.sTipo != Codigo(TTipoTransferencia::Doc) && m_dados.sTipo != Codigo(TTipoTransferencia::Ted)))
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CM_TAR_DOC, CM_TAR_TED FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"));
    q.addBindValue(m_dados.iCodBcoOrig);
    Executa(q);
    if (!q.next())
        return false;
    const TCentavos tarifa = TCentavos::DeColuna(q.value(m_dados.sTipo == Codigo(TTipoTransferencia::Doc) ? 0 : 1));
    if (!tarifa.Positivo())
        return false;
    m_dados.iTaxa = tarifa;
    return true;
}

bool TTransferencia::recusa(const QString& texto, TCampo campo)
{
    m_campo = campo;
    m_p.Mensagens().Aviso(texto, kAviso);
    return false;
}

int TTransferencia::criaTaxa()
{
    const QVariant valor = m_dados.iTaxa.ParaColuna();
    return TLancamentosFinanceiros(m_p).Insere({{QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
                                                {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("BANCO/CONTA")},
                                                {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
                                                {QStringLiteral("CM_COD_DESCR_CTA"), DescricaoDaTaxa(m_dados.sTipo)},
                                                {QStringLiteral("CM_DAT_CAD"), m_p.DataServidor()},
                                                {QStringLiteral("CM_DAT_VENC"), m_dados.datDebito},
                                                {QStringLiteral("CM_DAT_LANC"), m_dados.datDebito},
                                                {QStringLiteral("CM_STA_TUS"), ::Codigo(TStatusConta::Pago)},
                                                {QStringLiteral("CM_VALOR"), valor},
                                                {QStringLiteral("CM_VALOR_LAN"), valor},
                                                {QStringLiteral("CM_JUROS"), 0},
                                                {QStringLiteral("CM_DESCONTOS"), 0},
                                                {QStringLiteral("CM_COD_BCO_CTA"), m_dados.iCodBcoOrig},
                                                {QStringLiteral("CM_COD_BCO_ORIG_DEST"), m_dados.iCodBcoOrig},
                                                {QStringLiteral("CM_COD_TIP_CTA"), 3},
                                                {QStringLiteral("CM_COD_CATEG_CTA"), 1},
                                                {QStringLiteral("CM_COD_MEIO_PGT"), 8},
                                                {QStringLiteral("CM_COD_ORIG_DEST"), -1},
                                                {QStringLiteral("CM_COD_CLI"), -1},
                                                {QStringLiteral("CM_COD_FOR"), -1},
                                                {QStringLiteral("CM_COD_FUN"), -1}});
}

int TTransferencia::acertaTaxa(int iCodContaTaxa)
{
    if (!m_dados.bComTaxa) {
        if (iCodContaTaxa > 0) {
            TLancamentosFinanceiros(m_p).ApagaTaxaTransferencia(iCodContaTaxa);
        }
        return -1;
    }
    if (iCodContaTaxa > 0) {
        // The fee follows the transfer as it now stands: its amount, account, date and kind.
        const QVariant valor = m_dados.iTaxa.ParaColuna();
        if (TLancamentosFinanceiros(m_p).AlteraTaxaTransferencia(iCodContaTaxa,
                                                                 {{QStringLiteral("CM_VALOR"), valor},
                                                                  {QStringLiteral("CM_VALOR_LAN"), valor},
                                                                  {QStringLiteral("CM_COD_BCO_CTA"), m_dados.iCodBcoOrig},
                                                                  {QStringLiteral("CM_COD_BCO_ORIG_DEST"), m_dados.iCodBcoOrig},
                                                                  {QStringLiteral("CM_DAT_VENC"), m_dados.datDebito},
                                                                  {QStringLiteral("CM_DAT_LANC"), m_dados.datDebito},
                                                                  {QStringLiteral("CM_COD_DESCR_CTA"), DescricaoDaTaxa(m_dados.sTipo)}})
            == 1)
            return iCodContaTaxa;
    }
    return criaTaxa();
}

bool TTransferencia::Salva()
{
    m_campo = TCampo::Nenhum;
    TDados& d = m_dados;
    if (d.iCodBcoOrig <= 0)
        return recusa(s("Necessário selecionar o Banco/Conta de origem."), TCampo::Origem);
    if (d.iCodBcoDest <= 0)
        return recusa(s("Necessário selecionar o Banco/Conta de destino."), TCampo::Destino);
    if (d.iCodBcoDest == d.iCodBcoOrig)
        return recusa(s("As contas de origem e destino não podem ser a mesma conta."), TCampo::Destino);
    if (!d.datCred.isValid())
        return recusa(s("Necessário informar a data de crédito."), TCampo::Credito);
    if (d.sTipo.trimmed().isEmpty())
        return recusa(s("Necessário selecionar o tipo de transferência."), TCampo::Tipo);
    if (!d.iValor.Positivo())
        return recusa(s("O valor da transferência deve ser maior que zero."), TCampo::Valor);
    if (d.bComTaxa) {
        if (!d.iTaxa.Positivo())
            return recusa(s("O valor da taxa deve ser maior que zero, quando a opção: COM TAXA - estiver marcarda."),
                          TCampo::Taxa);
    } else {
        d.iTaxa = {};
    }
    const Colunas::TResultado historico =
        Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_TRANSF"), QStringLiteral("CM_HISTORICO"), d.sHistorico, s("Histórico"));
    if (!historico.bAceito)
        return recusa(historico.sMensagem, TCampo::Historico);
    if (!d.datDebito.isValid())
        d.datDebito = m_p.DataServidor();

    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    TLinhaDinheiro valores;
    valores.Valor(QStringLiteral("CM_VAL_TRANSF"), d.iValor)
        .Define(QStringLiteral("CM_DAT_DEBITO"), d.datDebito)
        .Define(QStringLiteral("CM_DAT_CRED"), d.datCred)
        .Define(QStringLiteral("CM_COD_BCO_ORIG"), d.iCodBcoOrig)
        .Define(QStringLiteral("CM_COD_BCO_DEST"), d.iCodBcoDest)
        .Define(QStringLiteral("CM_TIP_TRANSF"), d.sTipo.trimmed())
        .Define(QStringLiteral("CM_TEM_TAXA"), d.bComTaxa ? QStringLiteral("S") : QStringLiteral("N"))
        .Valor(QStringLiteral("CM_VAL_TAXA"), d.iTaxa)
        .Define(QStringLiteral("CM_HISTORICO"), d.sHistorico.isNull() ? QString(QLatin1String("")) : d.sHistorico);
    TTransferencias transferencias(m_p);
    int iCod = d.iCodTransf;
    int iContaTaxa = -1;
    if (Nova()) {
        TLinhaDinheiro nova = valores;
        nova.Define(QStringLiteral("CM_DAT_CAD"), d.datCad.isValid() ? d.datCad : m_p.DataServidor())
            .Define(QStringLiteral("CM_COD_CONTA_TAXA"), -1)
            .Define(QStringLiteral("CM_COD_CXA"), -1)
            .Define(QStringLiteral("CM_COD_DIA_CXA"), -1)
            .Define(QStringLiteral("CM_FECHAMENTO_CXA"), QStringLiteral("N"))
            .Define(QStringLiteral("CM_COD_FATURA"), -1);
        iCod = transferencias.Insere(nova);
        if (d.bComTaxa)
            iContaTaxa = criaTaxa();
    } else {
        if (transferencias.Altera(iCod, valores) != 1)
            return recusa(s("Transferência não encontrada. Ela pode ter sido excluída em outra estação."), TCampo::Nenhum);
        // The row is held now: its fee link as stored, not as it was read.
        QSqlQuery l(db);
        l.prepare(QStringLiteral("SELECT CM_COD_CONTA_TAXA FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"));
        l.addBindValue(iCod);
        Executa(l);
        const int iGuardada = l.next() && !l.value(0).isNull() ? l.value(0).toInt() : -1;
        l.finish();
        iContaTaxa = acertaTaxa(iGuardada);
    }
    transferencias.Altera(iCod, {{QStringLiteral("CM_COD_CONTA_TAXA"), iContaTaxa}});
    u.Confirma();
    d.iCodTransf = iCod;
    d.iCodContaTaxa = iContaTaxa;
    return true;
}

bool TTransferencia::Exclui()
{
    if (Nova())
        return true;
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir essa transferência?"), kPergunta))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // Held first, so a save of another station cannot give it a fee entry meanwhile.
    TTransferencias(m_p).Prende(m_dados.iCodTransf);
    QSqlQuery l(db);
    l.prepare(QStringLiteral("SELECT CM_COD_CONTA_TAXA FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"));
    l.addBindValue(m_dados.iCodTransf);
    Executa(l);
    const int iContaTaxa = l.next() && !l.value(0).isNull() ? l.value(0).toInt() : -1;
    l.finish();
    if (iContaTaxa > 0) {
        TLancamentosFinanceiros(m_p).ApagaTaxaTransferencia(iContaTaxa);
    }
    TTransferencias(m_p).Apaga(m_dados.iCodTransf);
    u.Confirma();
    m_dados.iCodTransf = -1;
    m_dados.iCodContaTaxa = -1;
    return true;
}
