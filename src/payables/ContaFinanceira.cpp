#include "payables/ContaFinanceira.h"
#include "context/Escolha.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/Linha.h"
#include "posting/Querys1.h"

#include <QDialog>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

// ---- repetition codes ---------------------------------------------------------------------------

QStringList Recorrencia::Codigos()
{
    return {QStringLiteral("NAO"),        QStringLiteral("SEMANAL"),   QStringLiteral("QUINZENAL"), QStringLiteral("MENSAL"),
            QStringLiteral("BIMESTRAL"),  QStringLiteral("TRIMESTRAL"), QStringLiteral("SEMESTRAL"), QStringLiteral("ANUAL")};
}

QString Recorrencia::Texto(const QString& sCodigo)
{
    static const QStringList textos = {s("Não"),          s("Semanalmente"),    s("Quinzenalmente"), s("Mensalmente"),
                                       s("Bimestralmente"), s("Trimestralmente"), s("Semestralmente"), s("Anualmente")};
    const qsizetype i = Codigos().indexOf(sCodigo.trimmed());
    return i < 0 ? QString() : textos.at(i);
}

QDate Recorrencia::Proximo(const QDate& d, const QString& sCodigo)
{
    const QString c = sCodigo.trimmed();
    if (!d.isValid())
        return {};
    if (c == QLatin1String("SEMANAL"))
        return d.addDays(7);
    if (c == QLatin1String("QUINZENAL"))
        return d.addDays(15);
    if (c == QLatin1String("MENSAL"))
        return d.addMonths(1);
    if (c == QLatin1String("BIMESTRAL"))
        return d.addMonths(2);
    if (c == QLatin1String("TRIMESTRAL"))
        return d.addMonths(3);
    if (c == QLatin1String("SEMESTRAL"))
        return d.addMonths(6);
    if (c == QLatin1String("ANUAL"))
        return d.addYears(1);
    return {};
}

QDate Recorrencia::Proximo(const QDate& d, const QString& sCodigo, int iDia)
{
    const QDate p = Proximo(d, sCodigo);
    const QString c = sCodigo.trimmed();
    if (!p.isValid() || iDia <= 0 || c == QLatin1String("SEMANAL") || c == QLatin1String("QUINZENAL"))
        return p;
    return QDate(p.year(), p.month(), std::min(iDia, p.daysInMonth()));
}

// ---- the entry ----------------------------------------------------------------------------------

namespace {

const QString kColunasConta = QStringLiteral(
    "CM_COD_CONTA, CM_COD_TIP_CTA, CM_DAT_CAD, CM_DAT_VENC, CM_DAT_LANC, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_JUROS, "
    "CM_DESCONTOS, CM_COD_MEIO_PGT, CM_COD_BCO_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_NUM_DOC, CM_TIP_ORIG_DEST, "
    "CM_COD_ORIG_DEST, CM_COD_CLI, CM_COD_FOR, CM_COD_FUN, CM_COD_SEG, CM_COD_BCO_ORIG_DEST, CM_HISTORICO, CM_RECORRENCIA, "
    "CM_PARCELA, CM_COD_PARCELAMENTO, CM_COD_RECORRENCIA, CM_COD_NF, CM_COD_RECEB_SEG, CM_COD_PGT_FOR");

int inteiroConta(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? -1 : v.toInt();
}

QVariant dataConta(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// The count after "/" of an instalment text ("2/12" gives 12; "1/1" and nonsense 1).
int totalParcelas(const QString& sParcela)
{
    bool ok = false;
    const int n = sParcela.section(QLatin1Char('/'), 1).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 1;
}

const QString kAlterar = QStringLiteral("ALTERAR");
const QString kExcluir = QStringLiteral("EXCLUIR");

} // namespace

TContaFinanceira::TContaFinanceira(TDMPrincipal& principal, TLadoConta l) : lado(l), m_p(principal)
{
}

QString TContaFinanceira::texto(const char* sSaida, const char* sEntrada) const
{
    return s(lado == TLadoConta::Saida ? sSaida : sEntrada);
}

QString TContaFinanceira::CodParaTipo(int iCodTipo)
{
    switch (iCodTipo) {
    case 1: return QStringLiteral("RECEITA");
    case 2: return QStringLiteral("DESPESA FIXA");
    case 3: return QStringLiteral("DESPESA VARIAVEL");
    case 4: return QStringLiteral("DESPESA C/ PESSOAS");
    case 5: return QStringLiteral("DESPESA C/ TRIBUTOS");
    case 9: return QStringLiteral("OUTRA ENTRADA");
    case 10: return s("OUTRA SAÍDA");
    default: return {};
    }
}

QString TContaFinanceira::NomeTipo(int iCodTipo)
{
    switch (iCodTipo) {
    case 1: return QStringLiteral("RECEITA");
    case 9: return QStringLiteral("OUTRAS ENTRADAS");
    case 10: return s("OUTRAS SAÍDAS");
    default: return CodParaTipo(iCodTipo);
    }
}

QList<int> TContaFinanceira::Tipos() const
{
    return lado == TLadoConta::Saida ? QList<int>{2, 3, 4, 5, 10} : QList<int>{1, 9};
}

void TContaFinanceira::Novo(int iTipo)
{
    d = TDadosConta();
    d.iTipo = iTipo;
    d.cadastro = d.vencimento = m_p.DataServidor();
    antes = d;
    bParcelado = false;
    bTemFim = true;
    sQtdParcelas.clear();
}

void TContaFinanceira::carrega(const QSqlQuery& q)
{
    const auto c = [&](const char* nome) { return q.value(QString::fromLatin1(nome)); };
    d = TDadosConta();
    d.iCodConta = c("CM_COD_CONTA").toInt();
    d.iTipo = inteiroConta(c("CM_COD_TIP_CTA"));
    d.cadastro = c("CM_DAT_CAD").toDate();
    d.vencimento = c("CM_DAT_VENC").toDate();
    d.lancamento = c("CM_DAT_LANC").toDate();
    d.bPago = c("CM_STA_TUS").toString().trimmed() == Codigo(TStatusConta::Pago);
    d.valor = TCentavos::DeColuna(c("CM_VALOR"));
    d.valorLan = TCentavos::DeColuna(c("CM_VALOR_LAN"));
    d.juros = TCentavos::DeColuna(c("CM_JUROS"));
    d.descontos = TCentavos::DeColuna(c("CM_DESCONTOS"));
    d.iMeio = inteiroConta(c("CM_COD_MEIO_PGT"));
    d.iBcoCta = inteiroConta(c("CM_COD_BCO_CTA"));
    d.iCateg = inteiroConta(c("CM_COD_CATEG_CTA"));
    d.iDescr = inteiroConta(c("CM_COD_DESCR_CTA"));
    d.sNumDoc = c("CM_NUM_DOC").toString();
    d.sTipoOrig = c("CM_TIP_ORIG_DEST").toString().trimmed();
    d.iOrig = inteiroConta(c("CM_COD_ORIG_DEST"));
    d.iCli = inteiroConta(c("CM_COD_CLI"));
    d.iFor = inteiroConta(c("CM_COD_FOR"));
    d.iFun = inteiroConta(c("CM_COD_FUN"));
    d.iSeg = inteiroConta(c("CM_COD_SEG"));
    d.iBcoOrig = inteiroConta(c("CM_COD_BCO_ORIG_DEST"));
    d.sHistorico = c("CM_HISTORICO").toString();
    d.sRecorrencia = c("CM_RECORRENCIA").toString().trimmed();
    if (d.sRecorrencia.isEmpty())
        d.sRecorrencia = QStringLiteral("NAO");
    d.sParcela = c("CM_PARCELA").toString().trimmed();
    if (d.sParcela.isEmpty())
        d.sParcela = QStringLiteral("1/1");
    d.iParcelamento = inteiroConta(c("CM_COD_PARCELAMENTO"));
    d.iRecorrencia = inteiroConta(c("CM_COD_RECORRENCIA"));
    d.iCodNF = inteiroConta(c("CM_COD_NF"));
    d.iRecebSeg = inteiroConta(c("CM_COD_RECEB_SEG"));
    d.iPgtFor = inteiroConta(c("CM_COD_PGT_FOR"));
}

bool TContaFinanceira::Abre(int iCodConta)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_CONTAS WHERE CM_COD_CONTA = ?").arg(kColunasConta),
                                {iCodConta});
    if (!q.next())
        return false;
    carrega(q);
    antes = d;
    bParcelado = totalParcelas(d.sParcela) != 1;
    bLancReco = false;
    iCodReco = -1;
    return true;
}

void TContaFinanceira::NovaDespesaEntradaProd(int iCodNF, TCentavos valor)
{
    Novo(3);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NR_NF, CM_COD_FOR FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNF});
    TFrmQuerys1& dm1 = TFrmQuerys1::De(m_p);
    d.iCateg = dm1.DevolveCodCateg(QStringLiteral("COMPRAS"), 3);
    d.iDescr = dm1.DevolveCodDescr(QStringLiteral("ENTRADA DE PRODUTOS"), 3, d.iCateg);
    d.sTipoOrig = QStringLiteral("FORNECEDOR");
    d.valor = valor;
    d.iCodNF = iCodNF;
    if (q.next()) {
        d.sNumDoc = q.value(0).toString().trimmed();
        d.iFor = inteiroConta(q.value(1));
    }
    antes = d;
}

void TContaFinanceira::NovaReceitaSeguradora(int iCodReceb, int iCodSeg, TCentavos valor)
{
    Novo(1);
    TFrmQuerys1& dm1 = TFrmQuerys1::De(m_p);
    d.iCateg = dm1.DevolveCodCateg(QStringLiteral("SEGURADORA"), 1);
    d.iDescr = dm1.DevolveCodDescr(QStringLiteral("SERVICOS PRESTADOS"), 1, d.iCateg);
    d.sTipoOrig = QStringLiteral("SEGURADORA");
    d.valor = valor;
    d.iRecebSeg = iCodReceb;
    d.iSeg = iCodSeg;
    antes = d;
}

bool TContaFinanceira::LancaRecorrencia(int iCodRecorrencia)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_TIP_CTA, CM_PROX_VENC, CM_VALOR, CM_TIP_ORIG_DEST, CM_COD_BCO_CTA, "
                                               "CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_COD_ORIG_DEST, CM_COD_CLI, CM_COD_FOR, "
                                               "CM_COD_FUN, CM_COD_SEG, CM_COD_BCO_ORIG_DEST, CM_RECORRENCIA, CM_DIA_VENC "
                                               "FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"),
                                {iCodRecorrencia});
    if (!q.next())
        return false;
    Novo(inteiroConta(q.value(0)));
    d.vencimento = q.value(1).toDate();
    d.valor = TCentavos::DeColuna(q.value(2));
    d.sTipoOrig = q.value(3).toString().trimmed();
    d.iBcoCta = inteiroConta(q.value(4));
    d.iCateg = inteiroConta(q.value(5));
    d.iDescr = inteiroConta(q.value(6));
    d.iOrig = inteiroConta(q.value(7));
    d.iCli = inteiroConta(q.value(8));
    d.iFor = inteiroConta(q.value(9));
    d.iFun = inteiroConta(q.value(10));
    d.iSeg = inteiroConta(q.value(11));
    d.iBcoOrig = inteiroConta(q.value(12));
    d.sRecorrencia = q.value(13).toString().trimmed();
    d.iRecorrencia = iCodRecorrencia;
    vencRecoLido = d.vencimento;
    iDiaReco = q.value(14).isNull() ? 0 : q.value(14).toInt();
    // The template is what the occurrence is compared with on save.
    antes = d;
    bLancReco = true;
    iCodReco = iCodRecorrencia;
    return true;
}

void TContaFinanceira::MudaTipo(int iTipo)
{
    if (iTipo == d.iTipo)
        return;
    d.iTipo = iTipo;
    d.iCateg = d.iDescr = d.iOrig = -1;
}

bool TContaFinanceira::MarcaPago(bool bPago)
{
    if (!bPago) {
        // A settled entry is reopened only with the right to reopen, as in the movements.
        if (!EhNova() && antes.bPago && d.bPago && !m_p.TemAutorizacao(9))
            return false;
        d.bPago = false;
        return true;
    }
    if (!d.valor.Positivo()) {
        m_p.Mensagens().Aviso(texto("Para marcar como PAGO é necessário que a despesa tenha um valor maior que zero.",
                                    "Para marcar como RECEBIDO é necessário que a receita tenha um valor maior que zero."),
                              kAviso);
        return false;
    }
    d.bPago = true;
    if (!d.valorLan.Positivo())
        d.valorLan = d.valor;
    if (!d.lancamento.isValid())
        d.lancamento = d.vencimento;
    return true;
}

QString TContaFinanceira::Sugestao() const
{
    bool ok = false;
    const int n = sQtdParcelas.trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return {};
    return QStringLiteral(" %1x R$%2").arg(n).arg(d.valor.Divide(n).Texto());
}

void TContaFinanceira::UsaSugestao()
{
    bool ok = false;
    const int n = sQtdParcelas.trimmed().toInt(&ok);
    if (ok && n > 0)
        d.valor = d.valor.Divide(n);
}

bool TContaFinanceira::Seletor(TTipoClassificacao tipo, QString& sClasse, TDefClassificacao& def)
{
    if (tipo == TTipoClassificacao::Descricao && d.iCateg <= 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Necessário definir uma CATEGORIA antes de selecionar uma descrição."),
                              QStringLiteral("Aviso"));
        return false;
    }
    def = DefClassificacao(tipo, d.iTipo, tipo == TTipoClassificacao::Descricao ? d.iCateg : 0);
    switch (tipo) {
    case TTipoClassificacao::Categoria:
        sClasse = QStringLiteral("TFrmSelCateg");
        break;
    case TTipoClassificacao::Descricao:
        sClasse = QStringLiteral("TFrmSelDescr");
        break;
    case TTipoClassificacao::Origem:
        sClasse = QStringLiteral("TFrmSelOrigem");
        if (lado == TLadoConta::Saida) {
            def.sTitulo = QStringLiteral("Destino");
            def.sSufixo = QStringLiteral("o");
        }
        break;
    }
    return true;
}

Janelas::Propriedades TContaFinanceira::PropriedadesSeletor(const TDefClassificacao& def)
{
    Janelas::Propriedades p{{"sTabela", def.sTabela},         {"sCampoCod", def.sCampoCod},
                   {"sCampo", def.sCampo},           {"sTitulo", def.sTitulo},
                   {"sSufixo", def.sSufixo},         {"sCamposInsert", def.sCamposInsert},
                   {"sValoresInsert", def.sValoresInsert}, {"iTipoConta", def.iTipoConta}};
    if (def.tipo == TTipoClassificacao::Descricao)
        p.append({"iCodCateg", def.iCodCateg});
    return p;
}

void TContaFinanceira::Escolhido(TTipoClassificacao tipo, int iCodigo)
{
    if (iCodigo <= 0)
        return;
    switch (tipo) {
    case TTipoClassificacao::Categoria:
        if (d.iCateg != iCodigo)
            d.iDescr = -1;
        d.iCateg = iCodigo;
        break;
    case TTipoClassificacao::Descricao:
        d.iDescr = iCodigo;
        break;
    case TTipoClassificacao::Origem:
        d.iOrig = iCodigo;
        break;
    }
}

bool TContaFinanceira::Valida()
{
    IMensagens& msg = m_p.Mensagens();
    const auto recusa = [&](const QString& sTexto) {
        msg.Aviso(sTexto, kAviso);
        return false;
    };
    if (d.iCateg <= 0)
        return recusa(texto("Necessário definir uma CATEGORIA para a despesa.", "Necessário definir uma CATEGORIA para a receita."));
    if (d.iDescr <= 0)
        return recusa(texto("Necessário definir uma DESCRIÇÃO para a despesa.", "Necessário definir uma DESCRIÇÃO para a receita."));
    if (!Sql::Primeiro(m_p.DBAUTO(),
                       QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ? AND CM_COD_CATEG_CTA = ?"),
                       {d.iDescr, d.iCateg})
             .toInt())
        return recusa(s("Necessário selecionar a descrição novamente."));
    if (d.iBcoCta <= 0)
        return recusa(texto("Necessário definir o BANCO/CONTA a ser debitado.", "Necessário definir o BANCO/CONTA a ser creditado."));
    const QString& k = d.sTipoOrig;
    if (k.trimmed().isEmpty())
        return recusa(texto("Necessário definir o DESTINO da despesa.", "Necessário definir a ORIGEM da receita."));
    if (k == QLatin1String("OUTRO") && d.iOrig <= 0)
        return recusa(texto("Necessário definir o DESTINO da despesa.", "Necessário definir o ORIGEM da receita."));
    if (k == QLatin1String("FORNECEDOR") && d.iFor <= 0)
        return recusa(s("Necessário selecionar o FORNECEDOR."));
    if (k == QLatin1String("CLIENTE") && d.iCli <= 0)
        return recusa(s("Necessário selecionar o CLIENTE."));
    if (k == QLatin1String("SEGURADORA") && d.iSeg <= 0)
        return recusa(s("Necessário selecionar a SEGURADORA."));
    if (k == QLatin1String("BANCO/CONTA") && d.iBcoOrig <= 0)
        return recusa(texto("Necessário selecionar o BANCO/CONTA de DESTINO.", "Necessário selecionar o BANCO/CONTA de origem."));
    if (d.bPago) {
        if (!d.lancamento.isValid())
            d.lancamento = m_p.DataServidor();
        if (d.valor < d.valorLan && d.juros.Zero())
            d.juros = d.valorLan - d.valor;
        if (d.valor > d.valorLan && d.descontos.Zero())
            d.descontos = d.valor - d.valorLan;
        if (d.valor + d.juros - d.descontos != d.valorLan)
            return recusa(texto("O valor pago não corresponde com os dados informados em VALOR, DESCONTO e JUROS. Verifique.",
                                "O valor recebido não corresponde com os dados informados em VALOR, DESCONTO e JUROS. Verifique."));
    } else if (!d.valor.Positivo()) {
        // An open entry of no value is money owed by nobody: it would only clutter the planned lists.
        return recusa(texto("Para salvar a despesa é necessário que ela tenha um valor maior que zero.",
                            "Para salvar a receita é necessário que ela tenha um valor maior que zero."));
    }
    if (EhNova() && !bLancReco) {
        if (d.sRecorrencia != QLatin1String("NAO") && bTemFim) {
            bool ok = false;
            const int n = sQtdParcelas.trimmed().toInt(&ok);
            if (!ok)
                return recusa(s("A quantidade de parcelas informada está incorreta."));
            if (n < 1)
                return recusa(s("A quantidade de parcelas deve ser maior que zero."));
            d.sParcela = QStringLiteral("1/%1").arg(n);
        } else {
            d.sParcela = QStringLiteral("1/1");
        }
    }
    return true;
}

bool TContaFinanceira::mudou() const
{
    return d.iTipo != antes.iTipo || d.vencimento != antes.vencimento || d.valor != antes.valor || d.sTipoOrig != antes.sTipoOrig
        || d.iBcoCta != antes.iBcoCta || d.iCateg != antes.iCateg || d.iDescr != antes.iDescr || d.iOrig != antes.iOrig
        || d.iCli != antes.iCli || d.iFor != antes.iFor || d.iFun != antes.iFun || d.iSeg != antes.iSeg || d.iBcoOrig != antes.iBcoOrig;
}

QString TContaFinanceira::Alteracoes() const
{
    if (!mudou())
        return {};
    QStringList l{s("Os seguintes campos foram alterados.")};
    const auto de = [&](const QString& rotulo, const QString& velho, const QString& novo) {
        l << rotulo + QLatin1Char(' ') + velho + QStringLiteral(" para ") + novo;
    };
    if (d.iTipo != antes.iTipo)
        de(texto("Tipo de saída de", "Tipo de entrada de"), CodParaTipo(antes.iTipo), CodParaTipo(d.iTipo));
    if (d.vencimento != antes.vencimento)
        de(QStringLiteral("Vencimento de"), antes.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
           d.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    if (d.valor != antes.valor)
        de(QStringLiteral("Valor de"), antes.valor.Texto(), d.valor.Texto());
    if (d.sTipoOrig != antes.sTipoOrig)
        de(texto("Destino de", "Origem de"), antes.sTipoOrig, d.sTipoOrig);
    if (d.iBcoCta != antes.iBcoCta)
        l << texto("Banco/Conta debitado", "Banco/Conta creditado");
    if (d.iCateg != antes.iCateg)
        l << QStringLiteral("Categoria");
    if (d.iDescr != antes.iDescr)
        l << s("Descrição");
    if (d.iOrig != antes.iOrig)
        l << texto("Destino", "Origem");
    if (d.iCli != antes.iCli)
        l << QStringLiteral("Cliente");
    if (d.iFor != antes.iFor)
        l << QStringLiteral("Fornecedor");
    if (d.iFun != antes.iFun)
        l << s("Funcionário");
    if (d.iSeg != antes.iSeg)
        l << QStringLiteral("Seguradora");
    if (d.iBcoOrig != antes.iBcoOrig)
        l << texto("Banco/Conta de Destino", "Banco/Conta de Origem");
    return l.join(QLatin1Char('\n'));
}

QString TContaFinanceira::escolhe(const QString& sAcao)
{
    if (EscolheOpcao)
        return EscolheOpcao(sAcao);
    // This instalment only when the window is not there to ask.
    return Janelas::AbreEscolha(QStringLiteral("TFrmOptionConta"), m_p, pai, {{"sAcao", sAcao}}).Escolha<QString>().value_or(QStringLiteral("ESSA"));
}

int TContaFinanceira::RecorrenciaDaConta() const
{
    if (d.iRecorrencia > 0
        && Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"),
                         {d.iRecorrencia})
               .toInt())
        return d.iRecorrencia;
    if (d.iCodConta <= 0)
        return -1;
    const QVariant v = Sql::Primeiro(
        m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_RECORRENCIA FROM TAB_RECORRENCIA WHERE CM_COD_CONTA = ? ORDER BY 1"),
        {d.iCodConta});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

bool TContaFinanceira::Salva()
{
    if (!Valida())
        return false;
    const bool bNova = EhNova();
    int iQtd = 0;
    if (bNova && !bLancReco && d.sRecorrencia != QLatin1String("NAO") && bTemFim)
        iQtd = totalParcelas(d.sParcela);

    // What the save must ask is asked before anything is written.
    QString sOpcao;
    bool bAplicaRecorrencia = false;
    int iCodRecorrencia = -1;
    const bool bComparar = (!bNova || bLancReco) && (d.sRecorrencia != QLatin1String("NAO") || bParcelado);
    if (bComparar) {
        const QString sAlteracoes = Alteracoes();
        if (!sAlteracoes.isEmpty()) {
            if (bParcelado && d.iParcelamento >= 1) {
                m_p.Mensagens().Aviso(sAlteracoes + QStringLiteral("\n\n") + s("Selecione em quais parcelas as alterações devem ser aplicadas."),
                                      kAviso);
                sOpcao = escolhe(kAlterar);
            } else {
                iCodRecorrencia = bLancReco ? iCodReco : RecorrenciaDaConta();
                if (iCodRecorrencia > 0)
                    bAplicaRecorrencia = m_p.Mensagens().Pergunta(
                        sAlteracoes + QStringLiteral("\n\n") + s("Essa conta é recorrente. Deseja aplicar as alterações na recorrência?"),
                        kPergunta);
            }
        }
    }

    QSqlDatabase db = m_p.DBAUTO();
    {
        TUnitOfWork u(db);
        // The occurrence is taken first: a station that read it too finds it posted and writes nothing.
        if (bLancReco && !atualizaRecorrencia(iCodReco)) {
            m_p.Mensagens().Aviso(s("Essa ocorrência da conta recorrente (vencimento ") +
                                      vencRecoLido.toString(QStringLiteral("dd/MM/yyyy")) +
                                      s(") já foi lançada em outro computador, ou a recorrência foi alterada. Nada foi gravado.\n"
                                        "Feche a janela e lance a próxima ocorrência novamente."),
                                  kAviso);
            return false;
        }
        gravaConta(iQtd);
        if (bNova && !bLancReco && d.sRecorrencia != QLatin1String("NAO")) {
            if (bTemFim)
                cadastraParcelamento(iQtd);
            else
                criaRecorrencia();
        }
        if (!sOpcao.isEmpty())
            alteraParcelamento(sOpcao);
        if (bAplicaRecorrencia)
            alterarRecorrencia(iCodRecorrencia);
        depoisDeGravar();
        u.Confirma();
    }
    if (iQtd > 1) {
        if (EditaParcelas)
            EditaParcelas(d.iCodConta);
        else
            Janelas::AbreModal(QStringLiteral("TFrmEdtParcela"), m_p, pai, {{"iCodParc", d.iCodConta}});
    }
    Abre(d.iCodConta);
    return true;
}

void TContaFinanceira::gravaConta(int iQtd)
{
    TLinhaDinheiro l;
    l.Define(QStringLiteral("CM_COD_TIP_CTA"), d.iTipo)
        .Define(QStringLiteral("CM_DAT_CAD"), dataConta(d.cadastro))
        .Define(QStringLiteral("CM_DAT_VENC"), dataConta(d.vencimento))
        .Define(QStringLiteral("CM_DAT_LANC"), dataConta(d.bPago ? d.lancamento : QDate()))
        .Define(QStringLiteral("CM_STA_TUS"), Codigo(d.bPago ? TStatusConta::Pago : TStatusConta::EmAberto))
        .Valor(QStringLiteral("CM_VALOR"), d.valor)
        .Valor(QStringLiteral("CM_VALOR_LAN"), d.valorLan)
        .Valor(QStringLiteral("CM_JUROS"), d.juros)
        .Valor(QStringLiteral("CM_DESCONTOS"), d.descontos)
        .Define(QStringLiteral("CM_COD_MEIO_PGT"), d.iMeio)
        .Define(QStringLiteral("CM_COD_BCO_CTA"), d.iBcoCta)
        .Define(QStringLiteral("CM_COD_CATEG_CTA"), d.iCateg)
        .Define(QStringLiteral("CM_COD_DESCR_CTA"), d.iDescr)
        .Define(QStringLiteral("CM_NUM_DOC"), d.sNumDoc.left(50))
        .Define(QStringLiteral("CM_TIP_ORIG_DEST"), d.sTipoOrig)
        .Define(QStringLiteral("CM_COD_ORIG_DEST"), d.iOrig)
        .Define(QStringLiteral("CM_COD_CLI"), d.iCli)
        .Define(QStringLiteral("CM_COD_FOR"), d.iFor)
        .Define(QStringLiteral("CM_COD_FUN"), d.iFun)
        .Define(QStringLiteral("CM_COD_SEG"), d.iSeg)
        .Define(QStringLiteral("CM_COD_BCO_ORIG_DEST"), d.iBcoOrig)
        .Define(QStringLiteral("CM_HISTORICO"), d.sHistorico.left(500))
        .Define(QStringLiteral("CM_RECORRENCIA"), d.sRecorrencia)
        .Define(QStringLiteral("CM_PARCELA"), d.sParcela);
    TLancamentosFinanceiros lanc(m_p);
    if (!EhNova()) {
        if (lanc.Altera(d.iCodConta, l) == 0)
            throw TErroBanco(s("Essa conta foi excluída por outra estação. Nada foi gravado."));
        return;
    }
    l.Define(QStringLiteral("CM_COD_RECORRENCIA"), d.iRecorrencia)
        .Define(QStringLiteral("CM_COD_NF"), d.iCodNF)
        .Define(QStringLiteral("CM_COD_RECEB_SEG"), d.iRecebSeg)
        .Define(QStringLiteral("CM_COD_PGT_FOR"), -1)
        .Define(QStringLiteral("CM_COD_PARCELAMENTO"), -1)
        .Define(QStringLiteral("CM_COD_CXA"), -1)
        .Define(QStringLiteral("CM_COD_PGT"), -1)
        .Define(QStringLiteral("CM_COD_CONTA_PAI"), -1)
        .Define(QStringLiteral("CM_COD_SALDO_INI"), -1);
    d.iCodConta = lanc.Insere(l);
    if (iQtd > 1 || totalParcelas(d.sParcela) != 1) {
        d.iParcelamento = d.iCodConta;
        lanc.Altera(d.iCodConta, TLinhaDinheiro{{QStringLiteral("CM_COD_PARCELAMENTO"), d.iCodConta}});
    }
}

void TContaFinanceira::cadastraParcelamento(int iQtd)
{
    TLancamentosFinanceiros lanc(m_p);
    QDate venc = d.vencimento;
    for (int k = 2; k <= iQtd; ++k) {
        venc = Recorrencia::Proximo(venc, d.sRecorrencia);
        TLinhaDinheiro l;
        l.Define(QStringLiteral("CM_PARCELA"), QStringLiteral("%1/%2").arg(k).arg(iQtd))
            .Define(QStringLiteral("CM_HISTORICO"), QString())
            .Define(QStringLiteral("CM_DAT_VENC"), venc)
            .Define(QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::EmAberto))
            .Define(QStringLiteral("CM_TIP_ORIG_DEST"), d.sTipoOrig)
            .Define(QStringLiteral("CM_RECORRENCIA"), d.sRecorrencia)
            .Define(QStringLiteral("CM_COD_PARCELAMENTO"), d.iCodConta)
            .Define(QStringLiteral("CM_COD_DESCR_CTA"), d.iDescr)
            .Define(QStringLiteral("CM_DAT_CAD"), dataConta(d.cadastro))
            .Valor(QStringLiteral("CM_VALOR"), d.valor)
            .Define(QStringLiteral("CM_COD_BCO_CTA"), d.iBcoCta)
            .Define(QStringLiteral("CM_COD_TIP_CTA"), d.iTipo)
            .Define(QStringLiteral("CM_COD_CATEG_CTA"), d.iCateg)
            .Define(QStringLiteral("CM_NUM_DOC"), d.sNumDoc.left(50))
            .Define(QStringLiteral("CM_COD_MEIO_PGT"), d.iMeio)
            .Define(QStringLiteral("CM_COD_ORIG_DEST"), d.iOrig)
            .Define(QStringLiteral("CM_COD_CLI"), d.iCli)
            .Define(QStringLiteral("CM_COD_SEG"), d.iSeg)
            .Define(QStringLiteral("CM_COD_FOR"), d.iFor)
            .Define(QStringLiteral("CM_COD_FUN"), d.iFun)
            .Define(QStringLiteral("CM_COD_BCO_ORIG_DEST"), d.iBcoOrig)
            .Valor(QStringLiteral("CM_JUROS"), TCentavos())
            .Valor(QStringLiteral("CM_DESCONTOS"), TCentavos())
            .Define(QStringLiteral("CM_COD_RECORRENCIA"), -1)
            .Define(QStringLiteral("CM_COD_PGT_FOR"), -1)
            .Define(QStringLiteral("CM_COD_CXA"), -1)
            .Define(QStringLiteral("CM_COD_PGT"), -1)
            .Define(QStringLiteral("CM_COD_CONTA_PAI"), -1)
            .Define(QStringLiteral("CM_COD_SALDO_INI"), -1);
        if (lado == TLadoConta::Saida)
            l.Define(QStringLiteral("CM_COD_NF"), d.iCodNF).Define(QStringLiteral("CM_COD_RECEB_SEG"), -1);
        else
            l.Define(QStringLiteral("CM_COD_RECEB_SEG"), d.iRecebSeg).Define(QStringLiteral("CM_COD_NF"), -1);
        lanc.Insere(l);
    }
}

QList<QPair<QString, QVariant>> TContaFinanceira::camposAlterados() const
{
    QList<QPair<QString, QVariant>> r;
    const auto muda = [&](bool bMudou, const char* coluna, const QVariant& v) {
        if (bMudou)
            r.append({QString::fromLatin1(coluna), v});
    };
    muda(d.iTipo != antes.iTipo, "CM_COD_TIP_CTA", d.iTipo);
    muda(d.valor != antes.valor, "CM_VALOR", d.valor.ParaColuna());
    muda(d.sTipoOrig != antes.sTipoOrig, "CM_TIP_ORIG_DEST", d.sTipoOrig);
    muda(d.iBcoCta != antes.iBcoCta, "CM_COD_BCO_CTA", d.iBcoCta);
    muda(d.iCateg != antes.iCateg, "CM_COD_CATEG_CTA", d.iCateg);
    muda(d.iDescr != antes.iDescr, "CM_COD_DESCR_CTA", d.iDescr);
    muda(d.iOrig != antes.iOrig, "CM_COD_ORIG_DEST", d.iOrig);
    muda(d.iCli != antes.iCli, "CM_COD_CLI", d.iCli);
    muda(d.iSeg != antes.iSeg, "CM_COD_SEG", d.iSeg);
    muda(d.iFor != antes.iFor, "CM_COD_FOR", d.iFor);
    muda(d.iFun != antes.iFun, "CM_COD_FUN", d.iFun);
    muda(d.iBcoOrig != antes.iBcoOrig, "CM_COD_BCO_ORIG_DEST", d.iBcoOrig);
    return r;
}

void TContaFinanceira::alteraParcelamento(const QString& sOpcao)
{
    TLinhaDinheiro l;
    if (sOpcao == QLatin1String("ESSA") && d.vencimento != antes.vencimento)
        l.Define(QStringLiteral("CM_DAT_VENC"), dataConta(d.vencimento));
    for (const auto& [coluna, valor] : camposAlterados())
        l.Define(coluna, valor);
    TLancamentosFinanceiros lanc(m_p);
    if (!l.Vazia())
        lanc.AlteraSerie(sOpcao, d.iCodConta, d.iParcelamento, l);
    if (sOpcao != QLatin1String("ESSA") && d.vencimento != antes.vencimento) {
        // The selection keeps the series' spacing from the edited due date: its rows in key
        // order take that date plus one step, plus two, and so on, except the edited one.
        QVariantList valores;
        QString sOnde = TLancamentosFinanceiros::CondicaoSerie(sOpcao);
        if (sOnde.contains(QLatin1String(":PARC")))
            valores << d.iParcelamento;
        if (sOnde.contains(QLatin1String(":CONTA")))
            valores << d.iCodConta;
        sOnde.replace(QLatin1String(":PARC"), QLatin1String("?")).replace(QLatin1String(":CONTA"), QLatin1String("?"));
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_CONTA FROM TAB_CONTAS WHERE %1 ORDER BY CM_COD_CONTA").arg(sOnde), valores);
        QList<int> chaves;
        while (q.next())
            chaves << q.value(0).toInt();
        const qsizetype iEditada = chaves.indexOf(d.iCodConta);
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            QDate v = d.vencimento;
            for (qsizetype k = iEditada; k < i; ++k)
                v = Recorrencia::Proximo(v, d.sRecorrencia);
            if (i < iEditada)
                continue; // earlier rows of "ANTERIORES"/"TODAS" keep their dates
            lanc.Altera(chaves.at(i), TLinhaDinheiro{{QStringLiteral("CM_DAT_VENC"), v}});
        }
    }
}

void TContaFinanceira::criaRecorrencia()
{
    QString erro;
    const int iCod = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_RECORRENCIA"), QStringLiteral("CM_COD_RECORRENCIA"),
                                               {{QStringLiteral("CM_COD_CONTA"), d.iCodConta},
                                                {QStringLiteral("CM_COD_CLI"), d.iCli},
                                                {QStringLiteral("CM_COD_FOR"), d.iFor},
                                                {QStringLiteral("CM_COD_FUN"), d.iFun},
                                                {QStringLiteral("CM_COD_SEG"), d.iSeg},
                                                {QStringLiteral("CM_COD_BCO_ORIG_DEST"), d.iBcoOrig},
                                                {QStringLiteral("CM_COD_TIP_CTA"), d.iTipo},
                                                {QStringLiteral("CM_COD_CATEG_CTA"), d.iCateg},
                                                {QStringLiteral("CM_COD_DESCR_CTA"), d.iDescr},
                                                {QStringLiteral("CM_COD_BCO_CTA"), d.iBcoCta},
                                                {QStringLiteral("CM_COD_ORIG_DEST"), d.iOrig},
                                                {QStringLiteral("CM_TIP_ORIG_DEST"), d.sTipoOrig},
                                                {QStringLiteral("CM_RECORRENCIA"), d.sRecorrencia},
                                                {QStringLiteral("CM_VALOR"), d.valor.ParaColuna()},
                                                {QStringLiteral("CM_PROX_VENC"), Recorrencia::Proximo(d.vencimento, d.sRecorrencia)},
                                                {QStringLiteral("CM_DIA_VENC"), d.vencimento.day()},
                                                {QStringLiteral("CM_ULT_LANC"), dataConta(d.vencimento)}},
                                               &erro);
    if (iCod < 1)
        throw TErroBanco(erro);
}

void TContaFinanceira::alterarRecorrencia(int iCodRecorrencia)
{
    QStringList sets;
    QVariantList valores;
    QList<QPair<QString, QVariant>> campos = camposAlterados();
    if (d.vencimento != antes.vencimento) {
        campos.prepend({QStringLiteral("CM_DIA_VENC"), d.vencimento.day()});
        campos.prepend({QStringLiteral("CM_PROX_VENC"), Recorrencia::Proximo(d.vencimento, d.sRecorrencia)});
    }
    for (const auto& [coluna, valor] : campos) {
        sets << coluna + QStringLiteral(" = ?");
        valores << valor;
    }
    if (sets.isEmpty())
        return;
    valores << iCodRecorrencia;
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_RECORRENCIA SET %1 WHERE CM_COD_RECORRENCIA = ?").arg(sets.join(u", ")), valores);
}

bool TContaFinanceira::atualizaRecorrencia(int iCodRecorrencia)
{
    // An occurrence posted on the date offered keeps the entry's day; one moved to another day
    // moves the entry to it.
    const int iDia = d.vencimento != vencRecoLido || iDiaReco <= 0 ? d.vencimento.day() : iDiaReco;
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_RECORRENCIA SET CM_PROX_VENC = ?, CM_ULT_LANC = ?, CM_DIA_VENC = ? "
                                         "WHERE CM_COD_RECORRENCIA = ? AND CM_PROX_VENC IS NOT DISTINCT FROM ?"),
                          {Recorrencia::Proximo(d.vencimento, d.sRecorrencia, iDia), dataConta(d.cadastro), iDia,
                           iCodRecorrencia, dataConta(vencRecoLido)})
           == 1;
}

void TContaFinanceira::depoisDeGravar()
{
    TFrmQuerys1& dm1 = TFrmQuerys1::De(m_p);
    if (lado == TLadoConta::Saida && d.iPgtFor > 0) {
        // The ledger row of a supplier-payment part carries its part's settlement.
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_FOR_PGT_FORNEC SET CM_BAX_PGT = ? WHERE CM_COD_FOR_PGT = ?"),
                       {d.bPago ? QStringLiteral("S") : QStringLiteral("N"), d.iPgtFor});
        const QVariant pgt = Sql::Primeiro(m_p.DBAUTO(),
                                           QStringLiteral("SELECT CM_COD_PGT_FOR FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = ?"), {d.iPgtFor});
        if (pgt.isValid() && !pgt.isNull())
            dm1.VerificaQuitadosFornec(pgt.toInt());
    }
    if (lado == TLadoConta::Entrada && d.iRecebSeg > 0)
        dm1.VerificaQuitadosSeguradora(d.iRecebSeg);
}

bool TContaFinanceira::Exclui()
{
    IMensagens& msg = m_p.Mensagens();
    if (EhNova()) {
        if (bLancReco)
            msg.Aviso(s("Esse é um recebimento RECORRENTE. Para excluí-lo acesse o CONTROLE DE RECORRÊNCIAS."), QStringLiteral("AVISO"));
        return true;
    }
    if (!msg.Pergunta(s("Deseja excluir essa conta?"), kPergunta))
        return false;
    QString sOpcao;
    if (d.iParcelamento > 0)
        sOpcao = escolhe(kExcluir);
    const int iCodRecorrencia = RecorrenciaDaConta();
    bool bApagaRecorrencia = false;
    if (iCodRecorrencia > 0)
        bApagaRecorrencia = msg.Pergunta(s("Essa conta é recorrente. Deseja excluir a recorrência?"), kPergunta);
    const QString sValor = Texto::FormatFloat(QStringLiteral("#0.00"), d.valor.Reais());

    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    TLancamentosFinanceiros lanc(m_p);
    if (!sOpcao.isEmpty()) {
        lanc.ApagaSerie(sOpcao, d.iCodConta, d.iParcelamento);
        m_p.RegistraLOG(QStringLiteral("APAGOU PARCELAMENTO"),
                        QStringLiteral("Opcao:") + sOpcao + QStringLiteral(";Valor da Parcela(") + d.sParcela + QStringLiteral("):") + sValor);
    }
    if (bApagaRecorrencia) {
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_RECORRENCIA WHERE CM_COD_RECORRENCIA = ?"), {iCodRecorrencia});
        m_p.RegistraLOG(QStringLiteral("APAGOU RECORRENCIA"), QStringLiteral("Valor:") + sValor);
    } else {
        // A repeating entry outlives its creator, but no longer names it: the key is free, and
        // an entry that gets it later must not take the repeating entry over.
        ExecutaComando(db, QStringLiteral("UPDATE TAB_RECORRENCIA SET CM_COD_CONTA = -1 WHERE CM_COD_CONTA = ?"), {d.iCodConta});
    }
    if (lanc.Apaga(d.iCodConta) > 0)
        m_p.RegistraLOG(QStringLiteral("APAGOU CONTA"), QStringLiteral("Valor:") + sValor);
    // The instalments deleted by the scope may have been the last of a settled part.
    if (lado == TLadoConta::Saida && d.iPgtFor > 0) {
        const QVariant pgt = Sql::Primeiro(db, QStringLiteral("SELECT CM_COD_PGT_FOR FROM TAB_FOR_PGT_FORNEC WHERE CM_COD_FOR_PGT = ?"),
                                           {d.iPgtFor});
        if (pgt.isValid() && !pgt.isNull())
            TFrmQuerys1::De(m_p).VerificaQuitadosFornec(pgt.toInt());
    }
    if (lado == TLadoConta::Entrada && d.iRecebSeg > 0)
        TFrmQuerys1::De(m_p).VerificaQuitadosSeguradora(d.iRecebSeg);
    u.Confirma();
    return true;
}
