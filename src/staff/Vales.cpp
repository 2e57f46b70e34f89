/*
 * Keeps the salary advances of the professionals: lists them, totals a month, sets each
 * professional's maximum, posts a new advance and deletes one. Posting checks its input first,
 * then writes the advance and a paid finance entry in one unit of work, tied by the advance's key.
 * User errors are told through the message interface and come back as -1 or false.
 */
#include "staff/Vales.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "posting/Querys1.h"

#include <QSqlQuery>

// The month filter applies only when bSoMes is set and the month is 1 to 12; otherwise the whole
// history is returned. The inner join leaves out advances whose account does not exist.
QList<TVales::TVale> TVales::Lista(int iCodFun, int iMes, int iAno, bool bSoMes) const
{
    QList<TVale> r;
    QString sql = QStringLiteral("SELECT V.CM_COD_VAL, V.CM_DAT_VAL, V.CM_VAL_PGT, V.CM_ESP_CIE, V.CM_PAG_POR, B.CM_NOME_CTA "
                                 "FROM TAB_CAD_VAL V JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = V.CM_COD_BCO WHERE V.CM_COD_FUN = ?");
    QVariantList v{iCodFun};
    if (bSoMes && iMes >= 1 && iMes <= 12) {
        // The range runs from the first day of the month up to, but not including, the first of
        // the next. For month 12 of 2023 that is 01/12/2023 to 01/01/2024, so the year turns by
        // itself.
        const QDate ini(iAno, iMes, 1);
        sql += QStringLiteral(" AND V.CM_DAT_VAL >= ? AND V.CM_DAT_VAL < ?");
        v << ini << ini.addMonths(1);
    }
    sql += QStringLiteral(" ORDER BY V.CM_DAT_VAL, V.CM_COD_VAL");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toDate(), TCentavos::DeColuna(q.value(2)), q.value(3).toString().trimmed(),
                  q.value(4).toString().trimmed(), q.value(5).toString().trimmed()});
    return r;
}

// Works on a list already loaded and checks month and year itself, so it gives the same total from
// a full history as from a single month's list.
TCentavos TVales::TotalMes(const QList<TVale>& lista, int iMes, int iAno)
{
    TCentavos t;
    for (const TVale& v : lista)
        if (v.data.month() == iMes && v.data.year() == iAno)
            t += v.valor;
    return t;
}

bool TVales::AlteraValorMaximo(int iCodFun)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodFun <= 0)
        return false;
    // A NULL maximum reads as 0 and is offered as the starting value.
    const double atual = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_MAX FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCodFun}).toDouble();
    double valor = 0;
    // Cancelling and a negative amount both leave the stored maximum untouched. Zero is accepted,
    // but only after the question that follows.
    if (!msg.InformeValorCancelavel(m_p, atual, valor) || valor < 0)
        return false;
    if (TCentavos::DeReais(valor).Zero() && !msg.Pergunta(s("O valor informado foi igual a ZERO. Deseja continuar?")))
        return false;
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_FUN SET CM_VAL_MAX = ? WHERE CM_COD_FUN = ?"),
                   {TCentavos::DeReais(valor).ParaColuna(), iCodFun});
    return true;
}

int TVales::Lanca(const TNovo& v)
{
    IMensagens& msg = m_p.Mensagens();
    // Converted to centavos before the checks, so the amount tested is exactly the amount stored
    // in both rows.
    const TCentavos valor = TCentavos::DeReais(v.dValor);
    if (v.iCodFun <= 0) {
        msg.Aviso(s("Necessário selecionar um funcionário antes de lançar uma vale."));
        return -1;
    }
    if (!v.data.isValid()) {
        msg.Aviso(s("A data do vale deve ser preenchida."));
        return -1;
    }
    // 1800-01-01 or 9999-12-31 is a date typed by mistake, not the day of an advance.
    if (v.data.year() < 1900 || v.data > m_p.DataServidor().addYears(1)) {
        msg.Aviso(s("A data do vale está incorreta."));
        return -1;
    }
    if (!valor.Positivo()) {
        msg.Aviso(s("O valor do vale deve ser maior que zero."));
        return -1;
    }
    // The money leaves a real account, or the advance would vanish from every list.
    if (v.iCodBco <= 0
        || !Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT 1 FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {v.iCodBco}).isValid()) {
        msg.Aviso(s("Banco\\Conta deve ser preenchido."));
        return -1;
    }
    // Opened only once the input has passed, so the refusals above never start a transaction. The
    // advance and its finance entry are confirmed together.
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    const int k = m_p.Incrementa(QStringLiteral("TAB_CAD_VAL"), QStringLiteral("CM_COD_VAL"));
    if (k <= 0) {
        msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."));
        return -1;
    }
    const QString especie = v.sEspecie.trimmed().left(40), pagoPor = v.sPagoPor.trimmed().left(40);
    ExecutaComando(db,
                   QStringLiteral("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_ESP_CIE, CM_PAG_POR, CM_COD_BCO) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {k, v.iCodFun, v.data, valor.ParaColuna(), especie, pagoPor, v.iCodBco});
    // With "DINHEIRO" and "CAIXA" the text becomes "Espécie: DINHEIRO Pago por: CAIXA"; a blank
    // field drops its part along with the label.
    QString historico;
    if (!especie.isEmpty())
        historico = s("Espécie: ") + especie;
    if (!pagoPor.isEmpty())
        historico += s(" Pago por: ") + pagoPor;
    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    // The description is looked up under the category just found, so this order matters. The 4
    // given to both lookups is also what the entry stores in CM_COD_TIP_CTA.
    const int iCodCateg = q1.DevolveCodCateg(QStringLiteral("SALARIO"), 4);
    const int iCodDescr = q1.DevolveCodDescr(QStringLiteral("VALE"), 4, iCodCateg);
    // The entry is born settled: due and posted on the advance's date, with status Pago, as one
    // instalment 1/1. CM_COD_VALE holds the key of the advance inserted above and is the link
    // between the two rows.
    TLinhaDinheiro linha{
        {QStringLiteral("CM_COD_RECORRENCIA"), -1},
        {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
        {QStringLiteral("CM_HISTORICO"), historico},
        {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("FUNCIONARIO")},
        {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
        {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
        {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
        {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
        {QStringLiteral("CM_DAT_CAD"), m_p.DataServidor()},
        {QStringLiteral("CM_DAT_VENC"), v.data},
        {QStringLiteral("CM_DAT_LANC"), v.data},
        {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
        {QStringLiteral("CM_JUROS"), 0},
        {QStringLiteral("CM_DESCONTOS"), 0},
        {QStringLiteral("CM_COD_BCO_CTA"), v.iCodBco},
        {QStringLiteral("CM_COD_TIP_CTA"), 4},
        {QStringLiteral("CM_NUM_DOC"), QString(QLatin1String(""))},
        {QStringLiteral("CM_COD_MEIO_PGT"), 1},
        {QStringLiteral("CM_COD_ORIG_DEST"), -1},
        {QStringLiteral("CM_COD_CLI"), -1},
        {QStringLiteral("CM_COD_FOR"), -1},
        {QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1},
        {QStringLiteral("CM_COD_PGT"), -1},
        {QStringLiteral("CM_COD_FUN"), v.iCodFun},
        {QStringLiteral("CM_COD_VALE"), k},
    };
    // Amount due and amount posted are equal because the advance is paid in full, with no interest
    // or discount.
    linha.Valor(QStringLiteral("CM_VALOR"), valor).Valor(QStringLiteral("CM_VALOR_LAN"), valor);
    TLancamentosFinanceiros(m_p).Insere(linha);
    // The success message waits for the confirmation, so the user is not told of an advance that
    // failed to be stored.
    u.Confirma();
    msg.Informacao(s("Vale lançado com sucesso"), kInformacao);
    return k;
}

bool TVales::Exclui(int iCodVal)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodVal <= 0) {
        msg.Aviso(s("Nenhum vale selecionado para ser excluído."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir o VALE?")))
        return false;
    // Begins after the user has answered, so no transaction stays open while the question is on
    // screen.
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAD_VAL WHERE CM_COD_VAL = ?"), {iCodVal});
    u.Confirma();
    return true;
}
