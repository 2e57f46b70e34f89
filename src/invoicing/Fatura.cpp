// The invoice form's work: reading, totals, adding and removing documents, surcharge, discount,
// the walk-in customer, cancelling and the hand-over to receiving.
#include "invoicing/Fatura.h"

#include "invoicing/Sinais.h"

#include "invoicing/Caixa.h"
#include "invoicing/ItensAvulsos.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>

namespace {

QString dataFatura(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

bool ehOsFatura(const QString& sTipo)
{
    return sTipo == QLatin1String("OS") || sTipo == QLatin1String("FRANQUIA");
}

} // namespace

TFatura::TFatura(TDMPrincipal& principal) : m_p(principal) {}

QSqlDatabase TFatura::db() const
{
    return m_p.DBAUTO();
}

int TFatura::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
}

// ---- reading -----------------------------------------------------------------------------------

void TDadosFatura::Pagador(const QSqlDatabase& db, QString& sNomePagador, QString& sCnpjPagador) const
{
    sNomePagador = sNome;
    sCnpjPagador = sCnpj;
    if (!Cadastrado())
        return;
    QSqlQuery c = Sql::Consulta(db, QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    if (c.next()) {
        sNomePagador = c.value(0).toString();
        sCnpjPagador = c.value(1).toString();
    }
}

int TFatura::InsereVazia(TDMPrincipal& principal, const QVariant& sTipo, int iCodCli)
{
    TUnitOfWork::Exige(principal.DBAUTO(), "TFatura::InsereVazia");
    QString erro;
    const int iCod = principal.InsereLinhaIncrementa(QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA"),
                                                     {{QStringLiteral("CM_TIPO_FATURA"), sTipo},
                                                      {QStringLiteral("CM_COD_CLI"), iCodCli},
                                                      {QStringLiteral("CM_COD_FOR"), -1},
                                                      {QStringLiteral("CM_DAT_EMI"), principal.DataServidor()},
                                                      {QStringLiteral("CM_STA_TUS"), QStringLiteral("PR")},
                                                      {QStringLiteral("CM_TOT_ACR"), 0},
                                                      {QStringLiteral("CM_TOT_DES"), 0},
                                                      {QStringLiteral("CM_SUB_TOT"), 0},
                                                      {QStringLiteral("CM_TOT_TAL"), 0},
                                                      {QStringLiteral("CM_TOT_PGO"), 0},
                                                      {QStringLiteral("CM_DIV_REST"), 0}},
                                                     &erro);
    if (iCod < 1)
        throw TErroBanco(erro);
    return iCod;
}

int TFatura::Novo(bool bAvulsa, int iCodCliente)
{
    TUnitOfWork u(db());
    const int iCod = InsereVazia(m_p, bAvulsa ? QVariant(Codigo(TTipoFatura::Avulsa)) : QVariant(), bAvulsa ? iCodCliente : -1);
    u.Confirma();
    TUnitOfWork::ReleAposConfirmar([this, iCod] { Abre(iCod); }, m_p.Mensagens(), s("A fatura foi criada."));
    return iCod;
}

bool TFatura::Abre(int iCodFatura)
{
    // Read whole before anything of the open invoice is replaced: a read the lost connection cuts
    // leaves the window as it was, not an empty invoice the next step takes for another one.
    TDadosFatura dados;
    QList<TItemFatura> itens;
    QSqlQuery q = Sql::Consulta(db(),
                                QStringLiteral("SELECT CM_COD_FATURA, CM_NUM_ERO, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                                               "CM_COD_CLI, CM_NOM_CLI, CM_CNPJ_CLI, CM_OBS, CM_SUB_TOT, CM_TOT_ACR, "
                                               "CM_TOT_DES, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                                {iCodFatura});
    if (!q.next()) {
        Dados = {};
        Itens.clear();
        return false;
    }
    dados.iCod = q.value(0).toInt();
    dados.iNumero = q.value(1).toInt();
    dados.emissao = q.value(2).toDate();
    dados.sStatus = q.value(3).toString().trimmed();
    dados.sTipo = q.value(4).toString().trimmed();
    if (dados.sTipo.isEmpty())
        dados.sTipo = Codigo(TTipoFatura::Normal);
    dados.iCodCli = q.value(5).isNull() ? -1 : q.value(5).toInt();
    dados.sNome = q.value(6).toString();
    dados.sCnpj = q.value(7).toString();
    dados.sObs = q.value(8).toString();
    dados.iSubTotal = TCentavos::DeColuna(q.value(9));
    dados.iAcrescimo = TCentavos::DeColuna(q.value(10));
    dados.iDesconto = TCentavos::DeColuna(q.value(11));
    dados.iTotal = TCentavos::DeColuna(q.value(12));

    QSqlQuery i = Sql::Consulta(
        db(),
        QStringLiteral(
            "SELECT I.CM_COD_ITEM_FATURA, I.CM_TIP_DOC, I.CM_COD_OS, I.CM_COD_VND, I.CM_COD_REC_AVU, I.CM_VALOR_DOC, "
            "I.CM_DES_CRI, I.CM_CART_ERA, O.CM_NUM_OS, O.CM_DAT_SAI, O.CM_DAT_ENT, O.CM_VEC, O.CM_PLC_VEC, "
            "V.CM_NUM_ORC, V.CM_DAT_VND, R.CM_COD_REC, R.CM_DAT_REC, R.CM_RAZ_SOC "
            "FROM TAB_ITENS_FATURA I "
            "LEFT JOIN TAB_CAD_OS O ON O.CM_COD_OS = I.CM_COD_OS AND I.CM_COD_OS > 0 "
            "LEFT JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND AND I.CM_COD_VND > 0 "
            "LEFT JOIN TAB_REC_IBO R ON R.CM_COD_REC = I.CM_COD_REC_AVU AND I.CM_COD_REC_AVU > 0 "
            "WHERE I.CM_COD_FATURA = ? ORDER BY I.CM_TIP_DOC DESC, I.CM_COD_OS, I.CM_COD_VND"),
        {iCodFatura});
    while (i.next()) {
        TItemFatura it;
        it.iCodItem = i.value(0).toInt();
        it.sTipo = i.value(1).toString().trimmed();
        it.iCodOs = i.value(2).isNull() ? -1 : i.value(2).toInt();
        it.iCodVnd = i.value(3).isNull() ? -1 : i.value(3).toInt();
        it.iCodRec = i.value(4).isNull() ? -1 : i.value(4).toInt();
        it.iValor = TCentavos::DeColuna(i.value(5));
        it.sDescricao = i.value(6).toString();
        it.bCarteira = i.value(7).toString().trimmed() == QLatin1String("S");
        if (ehOsFatura(it.sTipo)) {
            it.sNumero = i.value(8).toString();
            it.sData = s("Saída:") + dataFatura(i.value(9));
            it.sDataEntrada = s("Entrada:") + dataFatura(i.value(10));
            it.sInfo = i.value(11).toString() + QLatin1Char('/') + i.value(12).toString();
            it.sInfoAdicional = it.sNumero + s(" - Saída:") + dataFatura(i.value(9)) + QLatin1Char('-') + it.sInfo;
        } else if (it.sTipo == QLatin1String("VENDA")) {
            it.sNumero = i.value(13).toString();
            it.sData = s("Data:") + dataFatura(i.value(14));
            it.sInfoAdicional = it.sNumero + s(" - Data:") + dataFatura(i.value(14));
        } else if (it.sTipo == QLatin1String("RECIBO")) {
            const QString nome = i.value(17).toString().left(60);
            it.sNumero = i.value(15).toString();
            it.sData = s("Data:") + dataFatura(i.value(16));
            it.sInfo = s("Cliente:") + nome;
            it.sInfoAdicional = it.sNumero + s(" - Data:") + dataFatura(i.value(16)) + s(" - Cliente:") + nome + s("...");
        } else {
            it.sInfo = it.sDescricao;
            it.sInfoAdicional = it.sDescricao;
        }
        itens << it;
    }
    Dados = std::move(dados);
    Itens = std::move(itens);
    return true;
}

void TFatura::Recarrega()
{
    Abre(Dados.iCod);
}

// ---- totals ------------------------------------------------------------------------------------

void TFatura::RecalcFatura()
{
    TotaisFatura::Recalcula(m_p, Dados.iCod);
}

// ---- adding and removing documents -------------------------------------------------------------

bool TFatura::temNumero() const
{
    return Sql::Primeiro(db(), QStringLiteral("SELECT COALESCE(CM_NUM_ERO, 0) FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {Dados.iCod})
               .toInt() > 0;
}

QString TFatura::RecusaConcluida() const
{
    // Read from the database: the form may have been open while another station received it.
    if (temNumero())
        return s("Essa FATURA já foi emitida e tem número: ela não pode mais ser alterada aqui.\n"
                 "Para alterar os itens ou os valores utilize CORRIGIR no recebimento da fatura.");
    return {};
}

QString TFatura::RecusaAdicionar(bool bCarteira) const
{
    if (const QString r = RecusaConcluida(); !r.isEmpty())
        return r;
    if (Dados.Cadastrado())
        return {};
    return bCarteira ? s("Só é possível adicionar itens da carteira quando o cliente da fatura for um cliente cadastrado.")
                     : s("Só é possível adicionar itens enviados ao caixa quando o cliente da fatura for um cliente cadastrado.");
}

int TFatura::AdicionaDocumentos(const QList<TDocumentoFatura>& docs, bool bCarteira)
{
    const QString de = bCarteira ? Codigo(TStatusDocumento::Carteira) : Codigo(TStatusDocumento::Caixa);
    TCaixa caixa(m_p);
    caixa.iCodCxa = iCodCxa;
    QStringList perdidos;
    int adicionados = 0;
    {
        TUnitOfWork u(db());
        if (!Sql::Primeiro(db(), QStringLiteral("SELECT 1 FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {Dados.iCod}).isValid())
            return 0;
        for (const TDocumentoFatura& d : docs) {
            const QString tipo = d.sTipo.trimmed();
            if (!caixa.Reivindica(tipo, Codigo(TStatusDocumento::Faturada), d.iCodPK, de)) {
                perdidos << tipo + QLatin1Char(' ') + d.sNumero;
                continue;
            }
            // The value the document has now, under the claim: the list may have been read before
            // another station reopened, changed and sent it back.
            const QString sValor = tipo == QLatin1String("FRANQUIA")
                                       ? QStringLiteral("SELECT CM_FRAN_QUIA FROM TAB_CAD_OS WHERE CM_COD_OS = ?")
                                   : ehOsFatura(tipo) ? QStringLiteral("SELECT CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = ?")
                                   : tipo == QLatin1String("VENDA")
                                       ? QStringLiteral("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = ?")
                                       : QString();
            const QVariant vAgora = sValor.isEmpty() ? QVariant() : Sql::Primeiro(db(), sValor, {d.iCodPK});
            const TCentavos iValor = vAgora.isValid() && !vAgora.isNull() ? TCentavos::DeColuna(vAgora) : d.iValor;
            QString erro;
            const int iCodItem = m_p.InsereLinhaIncrementa(
                QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA"),
                {{QStringLiteral("CM_COD_FATURA"), Dados.iCod},
                 {QStringLiteral("CM_TIP_DOC"), tipo},
                 {QStringLiteral("CM_CART_ERA"), bCarteira ? QStringLiteral("S") : QStringLiteral("N")},
                 {QStringLiteral("CM_COD_OS"), ehOsFatura(tipo) ? d.iCodPK : -1},
                 {QStringLiteral("CM_COD_VND"), tipo == QLatin1String("VENDA") ? d.iCodPK : -1},
                 {QStringLiteral("CM_COD_REC_AVU"), -1},
                 {QStringLiteral("CM_VALOR_DOC"), iValor.ParaColuna()}},
                &erro);
            if (iCodItem < 1)
                throw TErroBanco(erro);
            ++adicionados;
        }
        RecalcFatura();
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, m_p.Mensagens(), s("Os itens foram incluídos na fatura."));
    if (!perdidos.isEmpty())
        m_p.Mensagens().Aviso(s("Esses envios não foram incluídos porque outro computador os processou:\n") +
                                  perdidos.join(QLatin1Char('\n')),
                              kAviso);
    return adicionados;
}

void TFatura::devolveDocumento(const TItemFatura& item)
{
    const QString codigo = item.bCarteira ? Codigo(TStatusCurto::Carteira) : Codigo(TStatusCurto::Caixa);
    if (ehOsFatura(item.sTipo) && item.iCodOs > 0)
        Sql::Consulta(db(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {codigo, item.iCodOs});
    else if (item.sTipo == QLatin1String("VENDA") && item.iCodVnd > 0) {
        // Sales take the short codes only once their status guard exists to expand them; without it
        // nothing keeps their old status, and the full words are stored as they are.
        const bool curto = m_p.TemTrigger(QStringLiteral("TAB_VND_BAL_BU1"));
        const QString venda = curto ? codigo : (item.bCarteira ? Codigo(TStatusDocumento::Carteira) : Codigo(TStatusDocumento::Caixa));
        Sql::Consulta(db(), QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"), {venda, item.iCodVnd});
    }
    else if (item.sTipo == QLatin1String("RECIBO") && item.iCodRec > 0)
        Sql::Consulta(db(), QStringLiteral("UPDATE TAB_REC_IBO SET CM_STA_TUS = ? WHERE CM_COD_REC = ?"),
                      {Codigo(TStatusDocumento::Caixa), item.iCodRec});
}

bool TFatura::Remove(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Itens.size()) {
        msg.Aviso(s("Nenhum item selecionado para ser removido."), kAviso);
        return false;
    }
    const TItemFatura item = Itens.at(iLinha);
    if (const QString r = recusaPorPagamentos(false); !r.isEmpty()) {
        msg.Aviso(r, kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja remover:  ") + item.sTipo + QLatin1Char(' ') + item.sInfoAdicional + s(" - dos itens da fatura?"),
                      kPergunta))
        return false;
    {
        TUnitOfWork u(db());
        // The invoice held and read again: another station may have received it meanwhile.
        if (ExecutaComando(db(), QStringLiteral("UPDATE TAB_FATURA SET CM_COD_FATURA = CM_COD_FATURA WHERE CM_COD_FATURA = ?"),
                           {Dados.iCod})
            != 1) {
            msg.Aviso(s("Esse item não está mais na fatura: ela pode ter sido alterada em outro computador."), kAviso);
            return false;
        }
        if (const QString r = recusaPorPagamentos(false); !r.isEmpty()) {
            msg.Aviso(r, kAviso);
            return false;
        }
        devolveDocumento(item);
        const int linhas = Sql::Consulta(db(),
                                         QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_ITEM_FATURA = ? "
                                                        "AND CM_COD_FATURA = ?"),
                                         {item.iCodItem, Dados.iCod})
                               .numRowsAffected();
        if (linhas < 1) {
            msg.Aviso(s("Esse item não está mais na fatura: ela pode ter sido alterada em outro computador."), kAviso);
            Recarrega();
            return false;
        }
        RecalcFatura();
        u.Confirma();
    }
    const QString sFeito = s("Item removido com sucesso.");
    if (TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, msg, sFeito))
        msg.Aviso(sFeito, kAviso);
    return true;
}

// ---- surcharge and discount --------------------------------------------------------------------

bool TFatura::defineValor(bool bAcrescimo, TCentavos iCentavos)
{
    TUnitOfWork u(db());
    // Held first, so a change of another station to this invoice waits instead of being lost.
    TotaisFatura::Prende(m_p, Dados.iCod);
    if (const QString r = RecusaConcluida(); !r.isEmpty()) {
        m_p.Mensagens().Aviso(r, kAviso);
        return false;
    }
    Sql::Consulta(db(),
                  bAcrescimo ? QStringLiteral("UPDATE TAB_FATURA SET CM_TOT_ACR = ? WHERE CM_COD_FATURA = ?")
                             : QStringLiteral("UPDATE TAB_FATURA SET CM_TOT_DES = ? WHERE CM_COD_FATURA = ?"),
                  {iCentavos.ParaColuna(), Dados.iCod});
    RecalcFatura();
    u.Confirma();
    TUnitOfWork::ReleAposConfirmar([this] { Recarrega(); }, m_p.Mensagens(),
                                   bAcrescimo ? s("O acréscimo da fatura foi gravado.") : s("O desconto da fatura foi gravado."));
    return true;
}

bool TFatura::DefineAcrescimo(TCentavos iCentavos)
{
    return defineValor(true, iCentavos);
}

bool TFatura::DefineDesconto(TCentavos iCentavos)
{
    return defineValor(false, iCentavos);
}

bool TFatura::mudaValor(bool bAcrescimo)
{
    if (!m_p.TemAutorizacao(bAcrescimo ? 165 : 164))
        return false;
    if (const QString r = RecusaConcluida(); !r.isEmpty()) {
        m_p.Mensagens().Aviso(r, kAviso);
        return false;
    }
    m_p.dValorInformado = -1;
    abre(QStringLiteral("TFrmDefAcreDesc"),
         {{"sGrpDefine", bAcrescimo ? s("ACRÉSCIMO") : s("DESCONTO")},
          {"sLblTotal", s("Total da Fatura")},
          {"sLblTotalDef", bAcrescimo ? s("Total do acréscimo") : s("Total do desconto")},
          {"sTipo", bAcrescimo ? s("acréscimo") : s("desconto")},
          {"dTotal", Dados.iTotal.ParaColuna()}});
    if (m_p.dValorInformado < 0)
        return false;
    const TCentavos c = TCentavos::DeReais(m_p.dValorInformado);
    return bAcrescimo ? DefineAcrescimo(c) : DefineDesconto(c);
}

bool TFatura::Acrescimo()
{
    return mudaValor(true);
}

bool TFatura::Desconto()
{
    return mudaValor(false);
}

// ---- the walk-in customer and the remarks ------------------------------------------------------

QString TFatura::LimpaDocumento(const QString& sCnpj)
{
    // An alphanumeric CNPJ keeps its letters; any other text loses them, as ever.
    if (const QString numero = Texto::NumeroCnpjCpf(sCnpj); !numero.isEmpty() && !Texto::SoDigitos(numero))
        return numero;
    return Texto::LimpaString(Texto::LimpaLetras(Texto::RemoveAcento(sCnpj))).remove(QLatin1Char(' '));
}

void TFatura::SalvaSacado(const QString& sNome, const QString& sCnpj)
{
    Sql::Consulta(db(), QStringLiteral("UPDATE TAB_FATURA SET CM_NOM_CLI = ?, CM_CNPJ_CLI = ? WHERE CM_COD_FATURA = ?"),
                  {sNome.toUpper().left(150), sCnpj.toUpper().left(25), Dados.iCod});
    Dados.sNome = sNome.toUpper().left(150);
    Dados.sCnpj = sCnpj.toUpper().left(25);
}

void TFatura::SalvaObs(const QString& sObs)
{
    Sql::Consulta(db(), QStringLiteral("UPDATE TAB_FATURA SET CM_OBS = ? WHERE CM_COD_FATURA = ?"), {sObs.left(500), Dados.iCod});
    Dados.sObs = sObs.left(500);
}

// ---- cancelling --------------------------------------------------------------------------------

QString TFatura::recusaPorPagamentos(bool bCancelar) const
{
    const QString naoPode = bCancelar ? s("ela não pode ser cancelada") : s("um item dela não pode ser removido");
    if (temNumero())
        return s("Essa FATURA já foi emitida e tem número: %1.\n"
                 "Para alterar os pagamentos utilize CORRIGIR no recebimento da fatura.")
            .arg(naoPode);
    const QString proprios = QStringLiteral("FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_COD_FATURA_SINAL IS NULL");
    if (Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) ") + proprios + QStringLiteral(" AND CM_PRO_CES = 'S'"), {Dados.iCod})
            .toInt() > 0)
        return s("Essa FATURA possui pagamentos já processados: %1.\n"
                 "Para alterar os pagamentos utilize CORRIGIR no recebimento da fatura.")
            .arg(naoPode);
    if (Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) ") + proprios, {Dados.iCod}).toInt() > 0)
        return bCancelar ? s("Essa FATURA possui pagamentos lançados.\n"
                             "Remova os pagamentos no recebimento da fatura antes de cancelá-la.")
                         : s("Essa FATURA possui pagamentos lançados: um item dela não pode ser removido.\n"
                             "Remova os pagamentos no recebimento da fatura antes de remover o item.");
    return {};
}

bool TFatura::Cancelar()
{
    IMensagens& msg = m_p.Mensagens();
    const auto recusa = [this] { return recusaPorPagamentos(true); };
    QString r = recusa();
    if (!r.isEmpty()) {
        msg.Aviso(r, kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Ao cancelar uma FATURA:\n 1- Todos os ITENS AVULSOS serão apagados\n"
                        " 2- Todos os itens da CARTEIRA, serão devolvidos a carteira\n"
                        " 3- Demais itens retornarão ao caixa\nDeseja cancelar essa fatura?"),
                      kAviso))
        return false;
    TUnitOfWork u(db());
    // Read again inside the unit: another station may have received it meanwhile.
    r = recusa();
    if (!r.isEmpty()) {
        msg.Aviso(r, kAviso);
        return false;
    }
    Abre(Dados.iCod);
    for (const TItemFatura& item : Itens)
        devolveDocumento(item);
    // The deposits this invoice took go back to their deposit invoices.
    TSinais::DevolveSinais(m_p, Dados.iCod);
    Sql::Consulta(db(), QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {Dados.iCod});
    const int linhas = Sql::Consulta(db(),
                                     QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ? "
                                                    "AND COALESCE(CM_NUM_ERO, 0) < 1"),
                                     {Dados.iCod})
                           .numRowsAffected();
    if (linhas < 1)
        return false;
    u.Confirma();
    Dados = {};
    Itens.clear();
    return true;
}

// ---- receiving ---------------------------------------------------------------------------------

TFatura::TReceber TFatura::Receber()
{
    IMensagens& msg = m_p.Mensagens();
    Abre(Dados.iCod);
    if (!Dados.Cadastrado()) {
        if (Dados.sNome.trimmed().isEmpty()) {
            msg.Aviso(s("O nome do cliente deve ser informado."), kAviso);
            return TReceber::FocaNome;
        }
        const QString doc = LimpaDocumento(Dados.sCnpj);
        if (doc != Dados.sCnpj)
            SalvaSacado(Dados.sNome, doc);
        const QString t = doc.trimmed();
        if (!t.isEmpty()) {
            const bool cpf = t.length() < 12;
            if (cpf ? !Texto::Cpf(t) : !Texto::Cnpj(t)) {
                if (!msg.Pergunta(cpf ? s("O CPF informado está incorreto. Continuar com a conclusão da fatura?")
                                      : s("O CNPJ informado está incorreto. Continuar com a conclusão da fatura?"),
                                  kPergunta))
                    return TReceber::FocaDocumento;
            }
        }
    }
    if (Itens.isEmpty()) {
        msg.Aviso(s("Não é possível concluir uma FATURA sem itens."), kAviso);
        return TReceber::Parou;
    }
    if (Dados.iTotal.Negativo()) {
        msg.Aviso(s("Não é possível concluir uma FATURA com valor menor que zero. Verifique os descontos/acréscimos."), kAviso);
        return TReceber::Parou;
    }
    if (Dados.iTotal.Zero() && !msg.Pergunta(s("Essa fatura está ZERADA.\nDeseja continuar?"), kPergunta))
        return TReceber::Parou;
    {
        TUnitOfWork u(db());
        // The deposits of its documents: their payments come here, each remembering its deposit.
        TSinais::VerificaSinais(m_p, Dados.iCod);
        Sql::Consulta(db(), QStringLiteral("UPDATE TAB_FATURA SET CM_STA_TUS = 'RC' WHERE CM_COD_FATURA = ?"), {Dados.iCod});
        u.Confirma();
    }
    Janelas::Propriedades props{{"icodFatura", Dados.iCod},
                                {"iCodCxa", iCodCxa},
                                {"iCodDiaCxa", iCodDiaCxa},
                                {"bPgtDevolucao", false}};
    if (bCaixaAuto)
        props.append({"bCaixaAuto", true});
    if (Dados.Avulsa()) {
        props.append({"bAvulsa", true});
        props.append({"sTipo", Codigo(TTipoFatura::Avulsa)});
        props.append({"bNovaAvulsa", bNovaAvulsa});
    }
    abre(QStringLiteral("TFrmPgtFatura"), props);
    return !Abre(Dados.iCod) || Dados.sStatus == QLatin1String("EM") ? TReceber::Concluida : TReceber::Aberto;
}

bool TFatura::AbreRecebimento(bool bCorrecao)
{
    Janelas::Propriedades props{{"icodFatura", Dados.iCod}, {"iCodCxa", iCodCxa}};
    if (Dados.Avulsa()) {
        props.append({"bAvulsa", true});
        props.append({"sTipo", Codigo(TTipoFatura::Avulsa)});
    }
    if (bCorrecao)
        props.append({"bConfigParaCorrecao", true});
    abre(QStringLiteral("TFrmPgtFatura"), props);
    return !Abre(Dados.iCod) || Dados.sStatus == QLatin1String("EM");
}

// ---- details -----------------------------------------------------------------------------------

QString TFatura::RecusaDetalhe(const TItemFatura& item)
{
    if (item.sTipo == QLatin1String("RECIBO"))
        return s("Sem detalhes para o RECIBO AVULSO.");
    if (item.sTipo == QLatin1String("AVULSO"))
        return s("Sem detalhes para ITENS AVULSOS.");
    return {};
}

QList<TDetalheFatura> TFatura::Detalhes(int iLinha) const
{
    QList<TDetalheFatura> r;
    if (iLinha < 0 || iLinha >= Itens.size())
        return r;
    const TItemFatura& item = Itens.at(iLinha);
    const int os = item.sTipo == QLatin1String("OS") ? item.iCodOs : -3;
    const int vnd = item.sTipo == QLatin1String("VENDA") ? item.iCodVnd : -3;
    if (os == -3 && vnd == -3)
        return r;
    QSqlQuery q = Sql::Consulta(
        db(),
        QStringLiteral("SELECT CAST(CM_QTD_POS AS DOUBLE PRECISION) AS QTD, CAST(CM_UNI_PEC AS VARCHAR(10)) AS UNID, "
                       "CAST(CM_DES_PEC AS VARCHAR(300)) AS DESCR, CAST(CM_VAL_UNI AS NUMERIC(18,2)) AS VALUNIT, "
                       "CAST(CM_VAL_LIQ AS NUMERIC(18,2)) AS TOTAL FROM TAB_PEC_OS WHERE CM_COD_OS = ? "
                       "UNION ALL SELECT CAST(CM_QTD_SV AS DOUBLE PRECISION), CAST('SV' AS VARCHAR(10)), "
                       "CAST(CM_DES_SOS AS VARCHAR(300)), CAST(CM_VAL_SVS AS NUMERIC(18,2)), "
                       "CAST(CM_VAL_LIQ AS NUMERIC(18,2)) FROM TAB_SVC_OS WHERE CM_COD_OS = ? "
                       "UNION ALL SELECT CAST(CM_QTD_ITE AS DOUBLE PRECISION), CAST(CM_UNI_ADE AS VARCHAR(10)), "
                       "CAST(CM_DES_ITE AS VARCHAR(300)), CAST(CM_VAL_UNI AS NUMERIC(18,2)), "
                       "CAST(CM_VAL_TOT AS NUMERIC(18,2)) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"),
        {os, os, vnd});
    while (q.next()) {
        TDetalheFatura d;
        d.dQtd = q.value(0).toDouble();
        d.sUnidade = q.value(1).toString().trimmed();
        d.sDescricao = q.value(2).toString().trimmed();
        d.iUnitario = TCentavos::DeColuna(q.value(3));
        d.iTotal = TCentavos::DeColuna(q.value(4));
        r << d;
    }
    return r;
}
