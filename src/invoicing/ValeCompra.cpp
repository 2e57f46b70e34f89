// Purchase vouchers: issue, search and choice.
#include "invoicing/ValeCompra.h"

#include "invoicing/ValesFatura.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariant>

#include <limits>

namespace {

// linhaValeCompra reads these columns by position, so a column added, removed or moved here needs
// the same change there. The text ends in a space because the callers append their WHERE directly
// to it.
const QString kColunasValeCompra = QStringLiteral(
    "SELECT CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_DAT_USO, CM_VALOR, CM_VALOR_UTI, CM_VAL_TROCO, CM_STA_TUS, "
    "CM_COD_CLI, CM_NOM_CLI, CM_CNPJ, CM_TROCO, CM_OBS FROM TAB_VALE_COMPRA ");

// Turns the current row of a query into a voucher. The query must already stand on a row and must
// select kColunasValeCompra. Number and status are trimmed because the number is used again as a
// search key and Emitido compares the status exactly.
TValeCompra linhaValeCompra(const QSqlQuery& q)
{
    TValeCompra v;
    v.iCodVale = q.value(0).toInt();
    v.sNumero = q.value(1).toString().trimmed();
    v.emissao = q.value(2).toDate();
    v.uso = q.value(3).toDate();
    v.iValor = TCentavos::DeColuna(q.value(4));
    v.iValorUti = TCentavos::DeColuna(q.value(5));
    v.iValTroco = TCentavos::DeColuna(q.value(6));
    v.sStatus = q.value(7).toString().trimmed();
    // A NULL customer would read as 0 through toInt; -1 is the value this code uses for no
    // customer.
    v.iCodCli = q.value(8).isNull() ? -1 : q.value(8).toInt();
    v.sNome = q.value(9).toString();
    v.sCnpj = q.value(10).toString();
    v.sTroco = q.value(11).toString();
    v.sObs = q.value(12).toString();
    return v;
}

TValeCompra primeiroValeCompra(TDMPrincipal& p, const QString& sOnde, const QVariant& valor)
{
    // sOnde must hold one placeholder, which takes valor. Just the first row is read, and with no
    // row the default voucher comes back, whose key of -1 makes Existe false.
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), kColunasValeCompra + sOnde, {valor});
    return q.next() ? linhaValeCompra(q) : TValeCompra{};
}

// The text as a LIKE pattern that matches it anywhere, its own "%", "_" and "\" taken literally.
QString contemValeCompra(const QString& sTexto)
{
    QString r;
    for (const QChar c : sTexto) {
        // The backslash must be escaped too, since it is the escape character named in the
        // finder's ESCAPE clauses. Typing 10%_a gives the pattern %10\%\_a%.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += c;
    }
    return QLatin1Char('%') + r + QLatin1Char('%');
}

} // namespace

namespace ValeCompra {

TValeCompra Le(TDMPrincipal& principal, int iCodVale)
{
    return primeiroValeCompra(principal, QStringLiteral("WHERE CM_COD_VALE_COMPRA = ?"), iCodVale);
}

TValeCompra LePorNumero(TDMPrincipal& principal, const QString& sNumero)
{
    return primeiroValeCompra(principal, QStringLiteral("WHERE CM_NUM_VALE = ?"), sNumero);
}

// Brings a typed number to the padded form that LePorNumero compares for equality. "000123" is
// read as 123, written back as "123" and padded to "000000000123". "4815240307" is above the
// 32-bit limit of 2147483647, so it skips the conversion and is padded as typed. Text that is no
// integer takes that same path.
QString NormalizaNumero(const QString& sDigitado)
{
    QString s = sDigitado;
    bool ok = false;
    const qlonglong n = s.trimmed().toLongLong(&ok);
    if (ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        s = QString::number(n);
    return Texto::TrataTexto(s.trimmed(), true, true, false, 12);
}

} // namespace ValeCompra

// ---- issue -------------------------------------------------------------------------------------

TNovoValeCompra::TNovoValeCompra(TDMPrincipal& principal) : m_p(principal) {}

// Runs before the window is edited, since it overwrites the customer key, the value and the date.
// Without a customer the name and CPF/CNPJ are left as they are.
void TNovoValeCompra::Prepara()
{
    iCodCliVale = iCodCli > 0 ? iCodCli : -1;
    if (iCodCli > 0)
        DefineCliente(iCodCli);
    dValorVale = dValor;
    emissao = m_p.DataServidor();
}

bool TNovoValeCompra::DefineCliente(int iCodCliente)
{
    if (iCodCliente < 1)
        return false;
    QSqlQuery c = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCliente});
    if (!c.next())
        return false;
    // The fields are assigned only after the row is found, so an unknown customer leaves the
    // voucher's present customer in place.
    iCodCliVale = iCodCliente;
    sNome = c.value(0).toString().left(150);
    sCnpj = c.value(1).toString();
    return true;
}

// Checks run in the order name, value, CPF/CNPJ, and the first refusal ends the call before
// anything is written. sCnpj is replaced by its cleaned form along the way, so the window holds
// the cleaned text even when the user goes back to correct it.
TNovoValeCompra::TResultado TNovoValeCompra::Gera()
{
    IMensagens& msg = m_p.Mensagens();
    if (sNome.trimmed().isEmpty()) {
        msg.Aviso(s("O nome do cliente no vale compra deve ser informado."), kAviso);
        return TResultado::Recusado;
    }
    const TCentavos iValor = dValorVale;
    if (!iValor.Positivo()) {
        msg.Aviso(s("O VALOR do vale compra deve ser maior que zero."), kAviso);
        return TResultado::Recusado;
    }
    // An alphanumeric CNPJ keeps its letters; any other text loses them, as ever.
    if (const QString numero = Texto::NumeroCnpjCpf(sCnpj); !numero.isEmpty() && !Texto::SoDigitos(numero))
        sCnpj = numero;
    else
        sCnpj = Texto::LimpaString(Texto::LimpaLetras(Texto::RemoveAcento(sCnpj))).trimmed();
    // The length after cleaning picks the check: empty asks whether to go on without a document, 1
    // to 11 characters are checked as a CPF, and 12 or more as a CNPJ. A wrong number is not a
    // refusal by itself: Yes continues with it as typed and cleaned, while No returns
    // CorrigirCnpj.
    if (sCnpj.isEmpty()) {
        if (!msg.Pergunta(s("O CPF/CNPJ não foi informado. Deseja continuar?."), kAviso))
            return TResultado::Recusado;
    } else if (sCnpj.size() < 12) {
        if (!Texto::Cpf(sCnpj)
            && !msg.Pergunta(s("O CPF informado está incorreto. Continuar com a conclusão da fatura?"), kPergunta))
            return TResultado::CorrigirCnpj;
    } else if (!Texto::Cnpj(sCnpj)
               && !msg.Pergunta(s("O CNPJ informado está incorreto. Continuar com a conclusão da fatura?"), kPergunta)) {
        return TResultado::CorrigirCnpj;
    }

    // Here the voucher is just described, with no key or number yet, and the database is not
    // written. The texts are cut to the same lengths as in the direct issue below, so both paths
    // hand on the same data. m_escolha stays as it was; the opener reads m_pedido.
    if (bNaConclusao) {
        m_pedido = TValeAEmitir{iCodCliVale, sNome.left(150), sCnpj.left(25), sObs.left(255), iValor, bDevolucao};
        return TResultado::Gerado;
    }
    TUnitOfWork u(m_p.DBAUTO());
    // The date is read again instead of using emissao, which was set when the window opened and
    // may be a day old. The issue date and the date inside the number both come from this one
    // value.
    const QDate hoje = m_p.DataServidor();
    QString sNumero;
    const int iCod = ValesFatura::EmiteVale(m_p, hoje, iValor, iCodCliVale, sNome.left(150), sCnpj.left(25),
                                            sObs.left(255), sNumero);
    u.Confirma();
    // The results are published after the commit, so an exception from the issue or the commit
    // leaves no key, number or choice for a voucher that was not saved.
    iCodValeGerado = iCod;
    sNumeroGerado = sNumero;
    emissao = hoje;
    // Built from the values just written, without reading the row back. The use date, used value
    // and change keep their defaults because a new voucher has not been spent.
    TValeCompra v;
    v.iCodVale = iCod;
    v.sNumero = sNumero;
    v.emissao = hoje;
    v.iValor = iValor;
    v.sStatus = Codigo(TStatusVale::Emitido);
    v.iCodCli = iCodCliVale;
    v.sNome = sNome.left(150);
    v.sCnpj = sCnpj.left(25);
    v.sObs = sObs.left(255);
    m_escolha = v;
    return TResultado::Gerado;
}

// ---- finder ------------------------------------------------------------------------------------

TLocValeCompra::TLocValeCompra(TDMPrincipal& principal) : m_p(principal) {}

QList<TValeCompra> TLocValeCompra::Pesquisa(const QString& sTexto, TFiltro filtro)
{
    // The condition that is always true lets each filter below be appended with AND, whichever of
    // them apply. Values must be added in the order of their placeholders.
    QString sql = kColunasValeCompra + QStringLiteral("WHERE 1 = 1");
    QVariantList valores;
    const QString sBusca = sTexto.trimmed();
    if (!sBusca.isEmpty()) {
        sql += QStringLiteral(" AND (CM_NOM_CLI LIKE ? ESCAPE '\\' OR CM_NUM_VALE LIKE ? ESCAPE '\\' "
                              "OR CM_CNPJ LIKE ? ESCAPE '\\')");
        // One pattern serves the three columns, so it is bound three times.
        const QString sPadrao = contemValeCompra(sBusca);
        valores << sPadrao << sPadrao << sPadrao;
    }
    static const QString situacoes[] = {QString(), Codigo(TStatusVale::Emitido), Codigo(TStatusVale::Utilizado),
                                        Codigo(TStatusVale::Cancelado)};
    if (const QString& sit = situacoes[static_cast<int>(filtro)]; !sit.isEmpty()) {
        sql += QStringLiteral(" AND CM_STA_TUS = ?");
        valores << sit;
    }
    sql += QStringLiteral(" ORDER BY CM_NUM_VALE");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    QList<TValeCompra> r;
    while (q.next())
        r << linhaValeCompra(q);
    return r;
}

bool TLocValeCompra::Seleciona(const TValeCompra* vale)
{
    if (!vale || !vale->Existe()) {
        m_p.Mensagens().Aviso(s("Nenhum VALE COMPRA na grade para ser selecionado."), kAviso);
        return false;
    }
    // Kept as a copy, so the choice outlives the list the pointer came from. The status is not
    // tested here; the use dialog does that when it reads the voucher again.
    m_escolha = *vale;
    return true;
}

// ---- use dialog --------------------------------------------------------------------------------

TUtiValCompra::TUtiValCompra(TDMPrincipal& principal) : m_p(principal) {}

// Judges the voucher already in Vale and gives the notice for the first test that fails. Vale
// keeps what was read even when the answer is false, so existence must be tested before status.
bool TUtiValCompra::verifica()
{
    if (!Vale.Existe()) {
        m_p.Mensagens().Aviso(s("Nenhum VALE COMPRA encontrado com esse número."), kAviso);
        return false;
    }
    if (!Vale.Emitido()) {
        m_p.Mensagens().Aviso(s("O VALE COMPRA selecionado não poderá ser utilizado."), kAviso);
        return false;
    }
    return true;
}

bool TUtiValCompra::Pesquisa(const QString& sDigitado)
{
    // An empty entry is refused before the lookup, and Vale still holds the voucher read earlier.
    if (sDigitado.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Informe um número para pesquisar."), kAviso);
        return false;
    }
    Vale = ValeCompra::LePorNumero(m_p, ValeCompra::NormalizaNumero(sDigitado));
    return verifica();
}

bool TUtiValCompra::DoLocalizador(const TValeCompra& escolhido)
{
    // The finder's copy may be out of date, so just its number is used and the status comes from a
    // new read.
    Vale = ValeCompra::LePorNumero(m_p, escolhido.sNumero);
    return verifica();
}

bool TUtiValCompra::Utilizar()
{
    // Dropped first, so that a refused attempt cannot leave an earlier choice to be picked up by
    // the opener.
    m_escolha.reset();
    // Read again: another station may have spent or cancelled it since it was shown.
    if (Vale.Existe())
        Vale = ValeCompra::Le(m_p, Vale.iCodVale);
    if (!Vale.Existe()) {
        m_p.Mensagens().Aviso(s("Nenhum VALE COMPRA selecionado."), kAviso);
        return false;
    }
    if (!Vale.Emitido()) {
        m_p.Mensagens().Aviso(s("Você só pode utilizar VALE COMPRAS com situação: EMITIDO."), kAviso);
        return false;
    }
    // This copy is still no reservation: the voucher remains EMITIDO until it is spent at the
    // invoice's conclusion, where the status is tested once more.
    m_escolha = Vale;
    return true;
}
