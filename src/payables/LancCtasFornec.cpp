#include "payables/LancCtasFornec.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/Razao.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <cmath>

namespace {

const QString kCtaDatVen = QStringLiteral("CM_DAT_VEN");
const QString kCtaParCel = QStringLiteral("CM_PAR_CEL");
const QString kCtaValReal = QStringLiteral("CM_VAL_REAL");
const QString kCtaDatLmb = QStringLiteral("CM_DAT_LMB");
const QString kCtaDatLan = QStringLiteral("CM_DAT_LAN");
const QString kCtaValLan = QStringLiteral("CM_VAL_LAN");
const QString kCtaCodBco = QStringLiteral("CM_COD_BCO");
const QString kCtaObs = QStringLiteral("CM_OBS");
const QString kCtaStatus = QStringLiteral("CM_STA_TUS");
const QString kCtaJuros = QStringLiteral("CM_JUR_OS");
const QString kCtaDesconto = QStringLiteral("CM_DES_CNT");

// A money cell; empty (nullopt) when blank, and when it is no number.
std::optional<TCentavos> centavosDaCelula(const QVariant& v)
{
    if (Colunas::Vazio(v))
        return std::nullopt;
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        if (!Texto::LeNumero(v.toString(), d))
            return std::nullopt;
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return TCentavos::DeReais(d);
}

QDate dataDaCelula(const QVariant& v)
{
    if (Colunas::Vazio(v))
        return {};
    if (v.typeId() == QMetaType::QString)
        return Texto::StrToDate(v.toString());
    return v.toDate();
}

} // namespace

// ---- instalments and checks -------------------------------------------------------------------------

QList<LancCtasFornec::TParcela> LancCtasFornec::MontaParcelas(TCentavos iTotal, int n, const QDate& primeira)
{
    if (n <= 1)
        return {{primeira, iTotal, QStringLiteral("1/1")}};
    // Cut to the cent towards zero, as the value's text is cut two places after the comma.
    const TCentavos v = TCentavos::DeCentavos(iTotal.Centavos() / n);
    QList<TParcela> r;
    QDate venc = primeira;
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            venc = venc.addMonths(1); // from the previous due date, so a shortened day carries on
        r.append({venc, i < n ? v : iTotal - v * (n - 1), QStringLiteral("%1/%2").arg(i).arg(n)});
    }
    return r;
}

int LancCtasFornec::LeNumeroParcelas(TDMPrincipal& principal, const QString& sTexto)
{
    bool ok = false;
    const int n = sTexto.trimmed().toInt(&ok);
    if (!ok)
        return 1;
    if (n <= 0) {
        principal.Mensagens().Aviso(s("O numero de parcelas deve ser maior do que zero"), kAviso);
        return 1;
    }
    return n;
}

bool LancCtasFornec::Confere(TDMPrincipal& principal, TContaEntrada& c, const QDate& hoje)
{
    IMensagens& msg = principal.Mensagens();
    if (!c.dVencimento.isValid()) {
        msg.Aviso(s("A data de vencimento deve ser preenchida."), kAviso);
        return false;
    }
    if (!c.iValor.Positivo()) {
        msg.Aviso(s("O valor deve ser maior que zero"), kAviso);
        return false;
    }
    if (c.iCodBco <= 0) {
        msg.Aviso(s("É necessário selecionar um \"Banco/Conta\" para esse pagamento."), kAviso);
        return false;
    }
    if (!c.dPagoEm.isValid())
        c.sStatus = hoje > c.dVencimento ? QStringLiteral("VENCIDO") : QStringLiteral("ABERTO");
    else
        c.sStatus = QStringLiteral("QUITADO");

    if (c.sStatus != QLatin1String("QUITADO") && c.iValorPago) {
        if (c.iValorPago->Negativo()) {
            msg.Aviso(s("O valor pago deve ser maior que zero."), kAviso);
            return false;
        }
        if (c.iValorPago->Positivo()) {
            if (msg.Pergunta(s("Deseja colocar o dia de hoje como a data de \"PAGO EM\"?"), kPergunta)) {
                c.sStatus = QStringLiteral("QUITADO");
                c.dPagoEm = principal.DataServidor();
            } else {
                msg.Aviso(s("Sem a data de \"PAGO EM\" o valor do pagamento não pode ser preenchido."), kAviso);
                c.iJuros = TCentavos();
                c.iDesconto = TCentavos();
                c.iValorPago = TCentavos();
            }
        }
    }
    if (c.sStatus == QLatin1String("QUITADO")) {
        if (!c.iValorPago)
            c.iValorPago = c.iValor;
        if (!c.iValorPago->Positivo()) {
            msg.Aviso(s("O valor pago deve ser maior que zero."), kAviso);
            return false;
        }
    }
    const TCentavos pago = c.iValorPago.value_or(TCentavos());
    if (pago.Positivo()) {
        c.iJuros = pago > c.iValor ? pago - c.iValor : TCentavos();
        c.iDesconto = pago > c.iValor ? TCentavos() : c.iValor - pago;
    } else {
        c.iJuros = TCentavos();
        c.iDesconto = TCentavos();
    }
    return true;
}

// ---- the entry's bills ------------------------------------------------------------------------------

TDefCadastro TLancCtasFornec::Definicao(int iCodNF)
{
    return TDefCadastro{QStringLiteral("TAB_CAD_CTA"),
                        QStringLiteral("CM_COD_CTA"),
                        {kCtaDatVen, kCtaParCel, kCtaValReal, kCtaDatLmb, kCtaDatLan, kCtaValLan, kCtaCodBco, kCtaObs,
                         kCtaStatus, kCtaJuros, kCtaDesconto, QStringLiteral("CM_TIP_CTA"), QStringLiteral("CM_COD_NF"),
                         QStringLiteral("CM_NUM_NF"), QStringLiteral("CM_COD_FOR"), QStringLiteral("CM_FOR_NEC"),
                         QStringLiteral("CM_DES_CRI"), QStringLiteral("CM_REF_REN")},
                        QStringLiteral("CM_DAT_VEN, CM_COD_CTA"),
                        QStringLiteral("CM_COD_NF = :NF"),
                        {{QStringLiteral("NF"), iCodNF}},
                        {}};
}

TLancCtasFornec::TLancCtasFornec(TDMPrincipal& principal, int iCodNFEntrada, TCadastro* contas)
    : iCodNF(iCodNFEntrada), m_p(principal)
{
    if (!contas) {
        m_proprio = std::make_unique<TCadastro>(principal, Definicao(iCodNF));
        contas = m_proprio.get();
    }
    m_contas = contas;
    m_contas->DefineParametro(QStringLiteral("NF"), iCodNF);
    m_contas->Rotulo(kCtaDatVen, QStringLiteral("Vencimento"));
    m_contas->Rotulo(kCtaValReal, QStringLiteral("Valor"));
    m_contas->Rotulo(kCtaDatLmb, QStringLiteral("Lembrete"));
    m_contas->Rotulo(kCtaDatLan, QStringLiteral("Pago em"));
    m_contas->Rotulo(kCtaValLan, QStringLiteral("Valor Pago"));
    m_contas->Rotulo(kCtaObs, s("Observações"));
    // The bills are rows of the ledger, which has its one writer: the frame hands it the row.
    m_contas->InsereLinha = [this](const TCadastro::TColunasCadastro& colunas, QString* erro, QSqlError* recusa) {
        return TRazao(m_p).InsereIncrementa(TLinhaDinheiro(colunas), erro, recusa);
    };
    m_contas->AlteraLinha = [this](int iCodCta, const TCadastro::TColunasCadastro& colunas) {
        TRazao(m_p).Altera(iCodCta, TLinhaDinheiro(colunas));
    };
    m_contas->AposInserir = [this](TCadastro&) { defaultsNovaLinha(); };
    m_contas->AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
}

TLancCtasFornec::~TLancCtasFornec() = default;

void TLancCtasFornec::DefineEntrada(int iCodNFEntrada)
{
    iCodNF = iCodNFEntrada;
    m_contas->DefineParametro(QStringLiteral("NF"), iCodNF);
}

bool TLancCtasFornec::Abre()
{
    if (!leEntrada())
        return false;
    m_contas->Abre();
    return true;
}

bool TLancCtasFornec::leEntrada()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_NR_NF, CM_DAT_NF, CM_FOR_NEC, CM_COD_FOR, CM_VAL_NF "
                                               "FROM TAB_CAD_NF WHERE CM_COD_NF = ?"),
                                {iCodNF});
    if (!q.next())
        return false;
    sNrNf = q.value(0).toString();
    dDatNf = q.value(1).toDate();
    sForNec = q.value(2).toString();
    iCodFor = q.value(3).toInt();
    iValNf = TCentavos::DeColuna(q.value(4));
    return true;
}

TCentavos TLancCtasFornec::TotalLancado() const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(),
                                      QStringLiteral("SELECT COALESCE(SUM(CM_VAL_REAL), 0) FROM TAB_CAD_CTA WHERE CM_COD_NF = ?"),
                                      {iCodNF}));
}

QString TLancCtasFornec::Observacao() const
{
    return s("Pagamento da NF:") + sNrNf + QStringLiteral(" ") + s("De:") + Texto::DateToStr(dDatNf);
}

void TLancCtasFornec::defaultsNovaLinha()
{
    TCadastro& c = *m_contas;
    c.DefineValor(kCtaCodBco, 1);
    c.DefineValor(QStringLiteral("CM_DES_CRI"), s("ENTRADA DE PRODUTOS"));
    c.DefineValor(QStringLiteral("CM_REF_REN"), s("COMPRA DE PRODUTOS"));
    // The bills hold the supplier's name in fewer characters than the entry.
    c.DefineValor(QStringLiteral("CM_FOR_NEC"), sForNec.left(TRazao::kTamFornecedor));
    c.DefineValor(QStringLiteral("CM_COD_FOR"), iCodFor > 0 ? QVariant(iCodFor) : QVariant());
    c.DefineValor(kCtaObs, Observacao());
    c.DefineValor(kCtaDatVen, m_p.DataServidor());
    c.DefineValor(kCtaJuros, 0);
    c.DefineValor(kCtaStatus, QStringLiteral("ABERTO"));
    c.DefineValor(QStringLiteral("CM_TIP_CTA"), QStringLiteral("PG"));
    c.DefineValor(kCtaParCel, QStringLiteral("1/1"));
    c.DefineValor(QStringLiteral("CM_COD_NF"), iCodNF);
    c.DefineValor(QStringLiteral("CM_NUM_NF"), sNrNf);
}

QString TLancCtasFornec::antesDeSalvar()
{
    TCadastro& c = *m_contas;
    TContaEntrada conta;
    conta.dVencimento = dataDaCelula(c.Valor(kCtaDatVen));
    conta.iValor = centavosDaCelula(c.Valor(kCtaValReal)).value_or(TCentavos());
    conta.dPagoEm = dataDaCelula(c.Valor(kCtaDatLan));
    conta.iValorPago = centavosDaCelula(c.Valor(kCtaValLan));
    conta.iCodBco = c.Valor(kCtaCodBco).toInt();
    if (!LancCtasFornec::Confere(m_p, conta)) {
        c.RecusaNoCampo(!conta.dVencimento.isValid() ? kCtaDatVen : !conta.iValor.Positivo() ? kCtaValReal
                                                                     : conta.iCodBco <= 0 ? kCtaCodBco
                                                                                          : kCtaValLan);
        return QStringLiteral(" "); // told already
    }
    c.DefineValor(kCtaStatus, conta.sStatus);
    c.DefineValor(kCtaDatLan, conta.dPagoEm.isValid() ? QVariant(conta.dPagoEm) : QVariant());
    c.DefineValor(kCtaValLan, conta.iValorPago ? conta.iValorPago->ParaColuna() : QVariant());
    c.DefineValor(kCtaJuros, conta.iJuros.ParaColuna());
    c.DefineValor(kCtaDesconto, conta.iDesconto.ParaColuna());
    c.DefineValor(QStringLiteral("CM_TIP_CTA"), QStringLiteral("PG"));
    c.DefineValor(QStringLiteral("CM_COD_NF"), iCodNF);
    if (c.Estado() == TEstadoCadastro::Inserindo)
        c.DefineValor(QStringLiteral("CM_NUM_NF"), sNrNf);
    return {};
}

bool TLancCtasFornec::LancaParcelas(int n, const QDate& primeira, int iBco)
{
    QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        // What is still owed, read with the entry held: two stations (or a second click) never
        // split the whole total again over instalments already written.
        Sql::Primeiro(db, QStringLiteral("SELECT CM_COD_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ? WITH LOCK"), {iCodNF});
        const TCentavos restante = DividaRestante();
        if (!restante.Positivo()) {
            m_p.Mensagens().Aviso(s("O total da entrada já foi lançado: não há dívida restante para parcelar."), QStringLiteral("Aviso"));
            return false;
        }
        const QList<LancCtasFornec::TParcela> parcelas = LancCtasFornec::MontaParcelas(restante, n, primeira);
        for (const LancCtasFornec::TParcela& p : parcelas) {
            TContaEntrada conta;
            conta.dVencimento = p.dVencimento;
            conta.iValor = p.iValor;
            conta.iCodBco = iBco;
            if (!LancCtasFornec::Confere(m_p, conta))
                return false; // the unit rolls back: no instalment of the series stays
            TLinhaDinheiro linha{{QStringLiteral("CM_TIP_CTA"), TRazao::kPagar},
                                 {QStringLiteral("CM_COD_NF"), iCodNF},
                                 {QStringLiteral("CM_NUM_NF"), sNrNf},
                                 {QStringLiteral("CM_COD_FOR"), iCodFor > 0 ? QVariant(iCodFor) : QVariant()},
                                 {QStringLiteral("CM_FOR_NEC"), sForNec.left(TRazao::kTamFornecedor)},
                                 {QStringLiteral("CM_DES_CRI"), s("ENTRADA DE PRODUTOS")},
                                 {QStringLiteral("CM_REF_REN"), s("COMPRA DE PRODUTOS")},
                                 {QStringLiteral("CM_OBS"), Observacao()},
                                 {QStringLiteral("CM_DAT_VEN"), p.dVencimento}};
            linha.Valor(QStringLiteral("CM_VAL_REAL"), p.iValor)
                .Define(QStringLiteral("CM_PAR_CEL"), p.sParcela)
                .Define(QStringLiteral("CM_COD_BCO"), iBco)
                .Define(QStringLiteral("CM_STA_TUS"), conta.sStatus)
                .Define(QStringLiteral("CM_JUR_OS"), 0)
                .Define(QStringLiteral("CM_DES_CNT"), 0);
            TRazao(m_p).Insere(linha);
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_contas->Abre();
    return true;
}

bool TLancCtasFornec::ExcluiPagamento()
{
    TCadastro& c = *m_contas;
    if (c.Estado() == TEstadoCadastro::Inserindo) {
        c.Cancela();
        return false;
    }
    if (c.Chave() <= 0) {
        m_p.Mensagens().Informacao(s("Nenhum pagamento selecionado para ser excluído."), QStringLiteral("INFORMAÇÃO"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o pagamento selecionado?"), kPergunta))
        return false;
    c.Cancela();
    return c.Exclui();
}

bool TLancCtasFornec::Fecha()
{
    // A row inserted and left untouched goes, as a bound grid drops it; a typed one is saved.
    if (m_contas->Pendente() && !m_contas->Modificado())
        m_contas->Cancela();
    if (m_contas->Pendente() && !m_contas->Salva())
        return false;
    // The entry as it is now: its window may have changed the supplier or the number meanwhile.
    leEntrada();
    TUnitOfWork u(m_p.DBAUTO());
    TRazao(m_p).AlteraFornecedorDaEntrada(iCodNF, sForNec, iCodFor, sNrNf);
    u.Confirma();
    return true;
}

QList<TLancCtasFornec::TConta> TLancCtasFornec::Bancos() const
{
    QList<TConta> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO FROM TAB_CAD_BCO ORDER BY CM_COD_BCO"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return r;
}
