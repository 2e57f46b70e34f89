/*
 * Loads an account's statement and a month's income statement from stored procedures into Linhas.
 * Abre sets the starting period, the other date methods move it without querying, and Filtra reads
 * the rows for the period and account then set. SaldoFinal and the printing methods use the rows
 * of the last Filtra, whereas the print heading takes the current dates, so Filtra must follow a
 * change of period before printing.
 */
#include "statistics/Extrato.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QSqlQuery>

void TExtrato::Abre()
{
    dataFim = m_p.DataServidor();
    dataIni = QDate(dataFim.year(), dataFim.month(), 1);
    const auto contas = Contas();
    // Without registered accounts the key stays 0.
    iCodBcoCta = contas.isEmpty() ? 0 : contas.first().first;
}

QList<QPair<int, QString>> TExtrato::Contas()
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

QString TExtrato::NomeBco(int iCodBco)
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iCodBco})
        .toString()
        .trimmed();
}

void TExtrato::Mes(int m)
{
    dataIni = QDate(dataIni.year(), m, 1);
    // The first day of the next month less one day gives the right length: month 2 ends on 28 or
    // 29. The year is that of dataIni, and m must be 1 to 12.
    dataFim = dataIni.addMonths(1).addDays(-1);
}

void TExtrato::AvancaMes(int iMeses)
{
    const QDate d = dataIni.addMonths(iMeses);
    // Both ends are rebuilt from the start's month, so a period from 15 January to 10 March
    // advanced by 1 becomes the whole of February. December rolls into the next year.
    dataIni = QDate(d.year(), d.month(), 1);
    dataFim = dataIni.addMonths(1).addDays(-1);
}

void TExtrato::Ultimos(int iDias)
{
    const QDate hoje = m_p.DataServidor();
    dataFim = hoje;
    // On 15 March, 30 starts on 15 February, 7 starts on 8 March, and 0 covers that day alone.
    dataIni = iDias == 30 ? hoje.addMonths(-1) : hoje.addDays(-iDias);
}

bool TExtrato::Filtra()
{
    // Equal dates pass. On failure the earlier rows stay, since the list is cleared after this
    // check.
    if (dataIni > dataFim) {
        m_p.Mensagens().Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), kAviso);
        return false;
    }
    Linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT DATA, TIPOCTA, DESCRICAO, CATEGORIA, TIPOORIGDEST, ORIGDEST, VALOR, SALDO, "
                                                             "TIPO FROM EXTRATO(?, ?, ?)"),
                                {dataIni, dataFim, iCodBcoCta});
    while (q.next()) {
        TLinha l;
        l.data = q.value(0).toDate();
        l.sTipoCta = q.value(1).toString().trimmed();
        l.sDescricao = q.value(2).toString().trimmed();
        l.sCategoria = q.value(3).toString().trimmed();
        l.sTipoOrigDest = q.value(4).toString().trimmed();
        l.sOrigDest = q.value(5).toString().trimmed();
        // Kept apart from the amount because a null value and a value of zero are different lines;
        // LinhasImpressao marks the null ones.
        l.bTemValor = !q.value(6).isNull();
        l.valor = TCentavos::DeColuna(q.value(6));
        l.saldo = TCentavos::DeColuna(q.value(7));
        l.sTipo = q.value(8).toString().trimmed();
        Linhas.append(l);
    }
    return true;
}

TCentavos TExtrato::SaldoFinal() const
{
    // This relies on the order in which the procedure returns its rows; an empty statement gives a
    // default amount.
    return Linhas.isEmpty() ? TCentavos() : Linhas.last().saldo;
}

QString TExtrato::MontaDescricao(const TLinha& l)
{
    if (l.sDescricao == QStringLiteral("SALDO ANTERIOR"))
        return l.sDescricao;
    static const QList<QPair<QString, QString>> kSiglas = {{QStringLiteral("CLIENTE"), QStringLiteral("CLI")},
                                                           {QStringLiteral("FORNECEDOR"), QStringLiteral("FOR")},
                                                           {QStringLiteral("FUNCIONARIO"), QStringLiteral("FUN")},
                                                           {QStringLiteral("OUTRO"), QStringLiteral("OUT")},
                                                           {QStringLiteral("BANCO/CONTA"), QStringLiteral("BNC")}};
    // A party type not in the table leaves this empty, while the separators around it are still
    // written.
    QString sigla;
    for (const auto& [tipo, s] : kSiglas)
        if (tipo == l.sTipoOrigDest)
            sigla = s;
    // For example "DESPESAS>ALUGUEL - FOR>IMOBILIARIA". With the longest category and description,
    // 58 characters come before the party's name, which leaves it 42.
    return (l.sCategoria.left(20) + QStringLiteral(">") + l.sDescricao.left(30) + QStringLiteral(" - ") + sigla + QStringLiteral(">")
            + l.sOrigDest)
        .left(100);
}

QList<TImpFluxo::TLinha> TExtrato::LinhasImpressao() const
{
    QList<TImpFluxo::TLinha> r;
    for (const TLinha& l : Linhas) {
        TImpFluxo::TLinha x;
        // A line without a valid date is a summary line: its date is blank and its description
        // goes out unassembled.
        x.textos = {l.data.isValid() ? Texto::DateToStr(l.data) : QString(), l.data.isValid() ? MontaDescricao(l) : l.sDescricao,
                    l.valor.Texto(), l.saldo.Texto()};
        // The marks run parallel to the texts; the second one comes back in Imprimir as
        // CM_COL2_BOLD.
        x.marcas = {QString(), l.bTemValor ? QString() : QStringLiteral("S")};
        r << x;
    }
    return r;
}

bool TExtrato::Imprimir(const QString& sBancoConta, QString& erro, const QString& sPdf)
{
    TImpFluxo buffer(m_p);
    // The buffer is written before the report is loaded, so it holds the new rows even when
    // loading fails.
    buffer.Grava(LinhasImpressao());
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("ExtratoCaixa"));
    if (!r->Valido()) {
        erro = r->Erro();
        return false;
    }
    r->DefineEmpresa();
    r->DefineParametro(QStringLiteral("lblDataIni"), Texto::DateToStr(dataIni));
    r->DefineParametro(QStringLiteral("lblDataFim"), Texto::DateToStr(dataFim));
    r->DefineParametro(QStringLiteral("lblBcoCta"), sBancoConta);
    QList<QVariantMap> linhas = buffer.Linhas();
    // A line marked "S" (no value: the balances and the summary) prints its description in bold.
    for (QVariantMap& l : linhas) {
        const bool bNegrito = l.value(QStringLiteral("CM_COL2_BOLD")).toString() == QStringLiteral("S");
        // The text goes to one of two fields and the other stays empty, so the description prints
        // once.
        l.insert(QStringLiteral("NORMAL"), bNegrito ? QString() : l.value(QStringLiteral("CM_COL2_TXT")));
        l.insert(QStringLiteral("NEGRITO"), bNegrito ? l.value(QStringLiteral("CM_COL2_TXT")) : QString());
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    // Either call takes over the report, so r must not be used after this. An empty sPdf means
    // preview.
    return sPdf.isEmpty() ? TRelatorio::VisualizaCarregado(std::move(r), erro) : TRelatorio::GeraPDFCarregado(std::move(r), sPdf, erro);
}

// ---- DRE ---------------------------------------------------------------------------------------

void TDRE::Abre()
{
    const QDate hoje = m_p.DataServidor();
    sAno = QString::number(hoje.year());
    iMes = hoje.month();
}

bool TDRE::Filtra()
{
    IMensagens& msg = m_p.Mensagens();
    sAno = sAno.trimmed();
    // A short year does not stop the method: "24" brings the notice, is replaced by the server's
    // year and the rows are loaded. Four characters that are not a number, such as "20x4", stop
    // below with the old rows kept.
    if (sAno.size() < 4) {
        msg.Aviso(s("Informe o ano com 4 digitos."), kAviso);
        sAno = QString::number(m_p.DataServidor().year());
    }
    bool ok = false;
    // The sign is dropped, so "-2024" is read as 2024.
    const int ano = qAbs(sAno.toInt(&ok));
    if (!ok) {
        msg.Aviso(s("Ano: Valor incorreto."), kAviso);
        return false;
    }
    Linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT DESCRICAO, VALOR, TIPO FROM DRE(?, ?, ?)"), {ano, iMes, iCodBcoCta});
    // The columns arrive as description, value, type, but TLinha holds the type before the value,
    // hence index 2 ahead of 1.
    while (q.next())
        Linhas.append({q.value(0).toString().trimmed(), q.value(2).toString().trimmed(), TCentavos::DeColuna(q.value(1))});
    return true;
}
