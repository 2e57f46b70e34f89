#include "receivables/CtrChq.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVariantMap>

namespace {

// The texts a recipient's name goes into hold 100 characters.
constexpr int kTamDestinoCtrChq = 100;

QStringList listaCtrChq(TDMPrincipal& p, const QString& sql, const QVariantList& valores = {})
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, valores);
    while (q.next()) {
        const QString v = q.value(0).toString().trimmed();
        if (!v.isEmpty() && !r.contains(v))
            r << v;
    }
    return r;
}

QString semZerosCtrChq(const QString& sTexto)
{
    // A whole number typed is searched as its plain decimal form: "0042" finds 42 and 1042.
    static const QRegularExpression inteiro(QStringLiteral("^\\d+$"));
    if (!inteiro.match(sTexto).hasMatch())
        return sTexto;
    qsizetype i = 0;
    while (i < sTexto.size() - 1 && sTexto.at(i) == QLatin1Char('0'))
        ++i;
    return sTexto.mid(i);
}

} // namespace

TCtrChq::TCtrChq(TDMPrincipal& principal) : TCtrRecebimentos(principal, Codigo(TFormaPagamento::Cheque)) {}

QStringList TCtrChq::Bancos()
{
    return listaCtrChq(m_p, QStringLiteral("SELECT BANCO FROM BANCOS WHERE TIPO = ? ORDER BY BANCO"), {m_sTipo});
}

QStringList TCtrChq::Agencias()
{
    return listaCtrChq(m_p, QStringLiteral("SELECT AGENCIA FROM AGENCIAS WHERE TIPO = ? ORDER BY AGENCIA"), {m_sTipo});
}

QStringList TCtrChq::Contas()
{
    return listaCtrChq(m_p, QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_DES_BCO, CM_COD_BCO"));
}

QList<QPair<int, QString>> TCtrChq::ContasDeposito()
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_DES_BCO, CM_COD_BCO"));
    while (q.next())
        r << qMakePair(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

TConsultaRecebimentos TCtrChq::Lista(const TFiltroCtrChq& f)
{
    QStringList onde;
    QVariantList valores;
    if (!f.sBanco.isEmpty()) {
        onde << QStringLiteral("P.CM_NOM_BCO = ") + FiltroLike::kParametro;
        valores << f.sBanco;
    }
    if (!f.sAgencia.isEmpty()) {
        onde << QStringLiteral("P.CM_NUM_AGC = ") + FiltroLike::kParametro;
        valores << f.sAgencia;
    }
    if (const QString n = f.sNumChq.trimmed(); !n.isEmpty()) {
        onde << QStringLiteral("P.CM_NUM_CHQ LIKE ") + FiltroLike::kParametro + FiltroLike::kEscape;
        valores << FiltroLike::Contem(semZerosCtrChq(n));
    }
    if (const QString d = f.sDestino.trimmed(); !d.isEmpty()) {
        onde << QStringLiteral("P.CM_DES_TIN LIKE ") + FiltroLike::kParametro + FiltroLike::kEscape;
        valores << FiltroLike::Contem(d);
    }
    filtraConta(f.sBcoConta, onde, valores);
    return lista(f, QString(), QString(), onde, valores,
                 {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT"), QStringLiteral("CM_NUM_CHQ"),
                  QStringLiteral("CM_NOM_BCO"), QStringLiteral("CM_NUM_AGC"), QStringLiteral("CM_DES_TIN")});
}

QSqlQuery TCtrChq::AbreLista(const TFiltroCtrChq& f)
{
    const TConsultaRecebimentos c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCentavos TCtrChq::Total(const TFiltroCtrChq& f)
{
    return somas(Lista(f), {QStringLiteral("CM_VAL_PGT")}).value(0);
}

QList<TLinhaCtrChq> TCtrChq::Linhas(const TFiltroCtrChq& f)
{
    QList<TLinhaCtrChq> r;
    QSqlQuery q = AbreLista(f);
    while (q.next()) {
        TLinhaCtrChq l;
        l.iCodPgt = q.value(QStringLiteral("CM_COD_PGT")).toInt();
        l.bBaixado = q.value(QStringLiteral("CM_BAX_PGT")).toString().trimmed() == QLatin1String("S");
        l.bChqPgt = q.value(QStringLiteral("CM_CHQ_PGT")).toString().trimmed() == QLatin1String("S");
        l.bDestino = !q.value(QStringLiteral("CM_DES_TIN")).toString().trimmed().isEmpty();
        l.bCaixaInterno = q.value(QStringLiteral("BCOCONTA")).toString().trimmed() == QLatin1String("CAIXA INTERNO");
        r << l;
    }
    return r;
}

bool TCtrChq::Encaminha(int iCodPgt, const QString& sNome, int iCodFor, bool bHojeBomPara, const QString* sDestinoLido)
{
    const QString nome = sNome.trimmed().left(kTamDestinoCtrChq);
    TUnitOfWork u(m_p.DBAUTO());
    const TLido l = le(iCodPgt);
    if (!l.bExiste)
        return false;
    const QDateTime agora = m_p.DataHoraServidor();
    const QDate hoje = agora.date();
    // An earlier destination goes with its expense: a cheque has one destination at most.
    TRazao(m_p).ApagaDoCheque(iCodPgt);
    TLancamentosFinanceiros(m_p).ApagaDoCheque(iCodPgt);
    if (TPagamentosVenda(m_p).PassaCheque(iCodPgt, nome, iCodFor, hoje, bHojeBomPara ? QVariant(hoje) : QVariant(l.bomPara),
                                          sDestinoLido) != 1)
        return false;
    lanca(iCodPgt);

    // The expense in the older ledger...
    TRazao(m_p).InsereChequeRepassado(iCodPgt, iCodFor, nome, l.valor, hoje, s("Envio de cheques"), TPagamentosVenda::SemChave());

    // ... and in the finance entries, paid out of the internal cash.
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    iCodCateg = m_p.DM1->DevolveCodCateg(QStringLiteral("CHEQUES"), 3);
    iCodDescr = m_p.DM1->DevolveCodDescr(QStringLiteral("ENVIADOS PARA FORNECEDOR"), 3, iCodCateg);
    const bool bFornecedor = iCodFor > 0;
    TLinhaDinheiro e{{QStringLiteral("CM_COD_TIP_CTA"), 3},
                     {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
                     {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
                     {QStringLiteral("CM_HISTORICO"), s("Envio de cheques")},
                     {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
                     {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
                     {QStringLiteral("CM_COD_RECORRENCIA"), -1},
                     {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
                     {QStringLiteral("CM_DAT_CAD"), hoje},
                     {QStringLiteral("CM_DAT_VENC"), hoje},
                     {QStringLiteral("CM_DAT_LANC"), hoje},
                     {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
                     {QStringLiteral("CM_TIP_ORIG_DEST"), bFornecedor ? QStringLiteral("FORNECEDOR") : QStringLiteral("OUTRO")},
                     {QStringLiteral("CM_NUM_DOC"), QString(QLatin1String(""))},
                     {QStringLiteral("CM_JUROS"), 0},
                     {QStringLiteral("CM_DESCONTOS"), 0},
                     {QStringLiteral("CM_COD_BCO_CTA"), kCaixaInterno},
                     {QStringLiteral("CM_COD_MEIO_PGT"), 2},
                     {QStringLiteral("CM_COD_CLI"), -1},
                     {QStringLiteral("CM_COD_FUN"), -1},
                     {QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1},
                     {QStringLiteral("CM_COD_PGT"), -1},
                     {QStringLiteral("CM_COD_VALE"), -1},
                     {QStringLiteral("CM_COD_CHQ"), iCodPgt}};
    e.Valor(QStringLiteral("CM_VALOR"), l.valor).Valor(QStringLiteral("CM_VALOR_LAN"), l.valor);
    if (bFornecedor)
        e.Define(QStringLiteral("CM_COD_FOR"), iCodFor);
    else
        e.Define(QStringLiteral("CM_COD_ORIG_DEST"), m_p.DM1->DevolveCodOriDest(nome, 3));
    TLancamentosFinanceiros(m_p).Insere(e);
    u.Confirma();
    return true;
}

bool TCtrChq::ApagaDestinoCheque(int iCodPgt)
{
    TUnitOfWork u(m_p.DBAUTO());
    if (!apagaDestino(iCodPgt))
        return false;
    lanca(iCodPgt);
    u.Confirma();
    return true;
}

bool TCtrChq::DepositaCheque(int iCodPgt, int iCodBco)
{
    TUnitOfWork u(m_p.DBAUTO());
    const TLido l = le(iCodPgt);
    if (!l.bExiste || l.bChqPgt)
        return false;
    if (!l.sDestino.isEmpty() && !apagaDestino(iCodPgt))
        return false;
    if (TPagamentosVenda(m_p).MudaContaCheque(iCodPgt, iCodBco) != 1)
        return false;
    lanca(iCodPgt);
    u.Confirma();
    return true;
}

bool TCtrChq::recusaFornecedor(int iLinhas, int iCodPgt, TLido& l, const char* sRecusa)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1) {
        msg.Informacao(s("Nenhum CHEQUE selecionado."), kAviso);
        return true;
    }
    l = le(iCodPgt);
    if (!l.bExiste)
        return true;
    if (l.bChqPgt) {
        msg.Informacao(s(sRecusa), kAviso);
        return true;
    }
    return false;
}

bool TCtrChq::DestinoFornecedor(int iLinhas, int iCodPgt)
{
    IMensagens& msg = m_p.Mensagens();
    TLido l;
    if (recusaFornecedor(iLinhas, iCodPgt, l,
                         "Esse cheque foi utilizado em um pagamento de fornecedor. Portanto não é possível alterar o destino."))
        return false;
    const bool bHoje = msg.Pergunta(s("Utilizar a data de hoje no campo: BOM PARA?"), kPergunta);
    const std::optional<TFornecedorEscolhido> f = EscolheFornecedor ? EscolheFornecedor() : std::nullopt;
    if (!f || f->iCodFor < 1)
        return false;
    if (l.iCodBco != kCaixaInterno) {
        msg.Informacao(s("Só é possível destinar cheques quando estes estiverem no: CAIXA INTERNO."), kAviso);
        return false;
    }
    if (!Encaminha(iCodPgt, f->sRazaoSocial, f->iCodFor, bHoje, &l.sDestino)) {
        msg.Informacao(AlteradoEmOutraEstacao(), kAviso);
        return false;
    }
    msg.Informacao(s("O CHEQUE foi encaminhado com sucesso."), kAviso);
    return true;
}

bool TCtrChq::DestinoAvulso(int iLinhas, int iCodPgt)
{
    IMensagens& msg = m_p.Mensagens();
    TLido l;
    if (recusaFornecedor(iLinhas, iCodPgt, l,
                         "Esse cheque foi utilizado em um pagamento de fornecedor. Portanto não é possível alterar o destino."))
        return false;
    const bool bHoje = msg.Pergunta(s("Utilizar a data de hoje no campo: BOM PARA?"), kPergunta);
    QString nome;
    if (!PedeDestinatario || !PedeDestinatario(nome))
        return false;
    nome = nome.toUpper();
    if (nome.trimmed().isEmpty()) {
        msg.Informacao(s("O destinatário deve ser informado."), kAviso);
        return false;
    }
    if (l.iCodBco != kCaixaInterno) {
        msg.Informacao(s("Só é possível destinar cheques quando esses estiverem no: CAIXA INTERNO."), kAviso);
        return false;
    }
    if (!Encaminha(iCodPgt, nome, -1, bHoje, &l.sDestino)) {
        msg.Informacao(AlteradoEmOutraEstacao(), kAviso);
        return false;
    }
    msg.Informacao(s("O CHEQUE foi encaminhado com sucesso."), kAviso);
    return true;
}

void TCtrChq::EncaminhaVarios(int iLinhas, const QList<TLinhaCtrChq>& linhas, bool bMarcados)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1) {
        msg.Informacao(s("Nenhum CHEQUE selecionado."), kAviso);
        return;
    }
    const QString pergunta =
        bMarcados ? s("Essa função vai destinar os cheques exibidos na grade para um fornecedor. Serão alterados APENAS os cheques que "
                      "estiverem no: CAIXA INTERNO e não foram utilizados em pagamentos de fornecedor.\rDeseja continuar?")
                  : s("Essa função vai destinar os CHEQUES exibidos na grade para um fornecedor. Serão alterados APENAS os cheques que "
                      "estiverem no: CAIXA INTERNO e que não foram utilizados em pagamentos.\rDeseja continuar?");
    if (!msg.Pergunta(pergunta, kPergunta))
        return;
    const std::optional<TFornecedorEscolhido> f = EscolheFornecedor ? EscolheFornecedor() : std::nullopt;
    if (f && f->iCodFor > 0) {
        const bool bSubstitui = msg.Pergunta(s("Caso já exista um DESTINO no cheque, substituir o destino?"), kPergunta);
        const bool bHoje = msg.Pergunta(s("Utilizar a data de hoje no campo: BOM PARA?"), kPergunta);
        const QString nome = f->sRazaoSocial;
        const int iCodFor = f->iCodFor;
        comAguarde([&] {
            for (const TLinhaCtrChq& l : linhas) {
                if (!l.bCaixaInterno || l.bChqPgt || (l.bDestino && !bSubstitui))
                    continue;
                // A row seen without a destination keeps one another station gave it meanwhile.
                static const QString semDestino;
                Encaminha(l.iCodPgt, nome, iCodFor, bHoje, bSubstitui ? nullptr : &semDestino);
            }
        });
    }
    msg.Informacao(s("Processo concluído."), kAviso);
}

bool TCtrChq::Retorno(int iLinhas, int iCodPgt)
{
    IMensagens& msg = m_p.Mensagens();
    TLido l;
    if (recusaFornecedor(iLinhas, iCodPgt, l,
                         "Esse cheque foi utilizado em um pagamento de fornecedor. Para retornar esse cheque é necessário apagar esse "
                         "cheque no pagamento de fornecedor correspondente."))
        return false;
    if (l.sDestino.isEmpty()) {
        msg.Informacao(s("Nenhum DESTINO preenchido no cheque selecionado."), kAviso);
        return false;
    }
    if (!ApagaDestinoCheque(iCodPgt)) {
        msg.Informacao(AlteradoEmOutraEstacao(), kAviso);
        return false;
    }
    return true;
}

void TCtrChq::MarcaBaixaVarios(int iLinhas, const QList<TLinhaCtrChq>& linhas, bool bMarcados)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1) {
        msg.Informacao(s("Nenhum CHEQUE selecionado."), kAviso);
        return;
    }
    const QString pergunta =
        bMarcados ? s("Essa função vai marcar o campo: BAIXA - em todos os recebimentos marcados na grade que não estiverem com o "
                      "campo: BAIXA - marcado.\rDeseja continuar?")
                  : s("Essa função vai marcar o campo: BAIXA - em todos os recebimentos selecionados na grade que não estiverem com o "
                      "campo:  BAIXA - marcado.\rDeseja continuar?");
    if (!msg.Pergunta(pergunta, kPergunta))
        return;
    const bool bHoje = msg.Pergunta(s("Utilizar a data de hoje no campo: BOM PARA?"), kPergunta);
    comAguarde([&] {
        for (const TLinhaCtrChq& l : linhas)
            if (!l.bBaixado)
                DaBaixa(l.iCodPgt, bHoje);
    });
    msg.Informacao(s("Processo concluído."), kAviso);
}

void TCtrChq::MarcaFluxoVarios(int iLinhas, const QList<TLinhaCtrChq>& linhas, bool bMarcados)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1) {
        msg.Informacao(s("Nenhum CHEQUE selecionado."), kAviso);
        return;
    }
    const QString quais = bMarcados ? s("marcados") : s("selecionados");
    if (!msg.Pergunta(s("Essa função vai marcar o campo: FLUXO - em todos os recebimentos ") + quais
                          + s(" na grade que não estiverem com o campo: FLUXO - marcado.\rDeseja continuar?"),
                      kPergunta))
        return;
    for (const TLinhaCtrChq& l : linhas)
        MarcaFluxo(l.iCodPgt);
    msg.Informacao(s("Processo concluído."), kAviso);
}

bool TCtrChq::Deposita(int iLinhas, const QList<TLinhaCtrChq>& linhas, int iCodBco)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1) {
        msg.Informacao(s("Nenhum CHEQUE selecionado."), kAviso);
        return false;
    }
    const QString conta =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iCodBco}).toString().trimmed();
    if (!msg.Pergunta(s("ATENÇÃO! Os DESTINOS dos cheques, caso existam, serão apagados para que seja realizado o depósito dos cheques "
                        "selecionados no banco:")
                          + conta + s(".\rOS cheque utilizados em pagamentos não serão alterados.\rDeseja continuar?"),
                      kPergunta))
        return false;
    comAguarde([&] {
        for (const TLinhaCtrChq& l : linhas)
            if (!l.bChqPgt)
                DepositaCheque(l.iCodPgt, iCodBco);
    });
    msg.Informacao(s("Processo concluído."), kAviso);
    return true;
}

bool TCtrChq::AlteraBancoConta(int iLinhas, int iCodPgt)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1)
        return false;
    const TLido l = le(iCodPgt);
    if (!l.bExiste)
        return false;
    if (l.bChqPgt) {
        msg.Informacao(s("Esse cheque foi utilizado em um pagamento de fornecedor. Portanto não é possível alterar o BANCO/CONTA."),
                       kAviso);
        return false;
    }
    if (!l.sDestino.isEmpty()
        && !msg.Pergunta(s("Para alterar o BANCO/CONTA de um cheque que está com o DESTINO preenchido, será necessário apagar o "
                           "DESTINO. Deseja apagar o DESTINO desse cheque?"),
                         kPergunta))
        return false;
    // The account is chosen first; the destination and the account then change together, so a
    // cancelled dialog leaves the cheque as it was.
    const std::optional<int> iCodBco = EscolheConta ? EscolheConta(l.iCodBco) : std::nullopt;
    if (!iCodBco || *iCodBco < 1)
        return false;
    if (!DepositaCheque(iCodPgt, *iCodBco)) {
        msg.Informacao(AlteradoEmOutraEstacao(), kAviso);
        return false;
    }
    return true;
}
