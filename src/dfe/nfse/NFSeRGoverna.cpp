// The readers of the Governa layout: its batch (LoteRps) and the provider's note consults
// (RetornoConsultaRPS with Nfse and ItemNfse). The frame has taken the type prefixes off the names.
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"

#include <QDateTime>

namespace zvnfs {

namespace {

// An amount the provider writes with a decimal comma (or a point).
double NumeroGovernaR(const QString& texto, const char* elemento, bool obrigatorio)
{
    // The text must be a plain number once its commas become points: "12,50" gives 12.5, but
    // "1.234,56" becomes "1.234.56" and throws. Blank text gives 0 when optional and throws when
    // obrigatorio is set. The message quotes the text untrimmed.
    const QString t = texto.trimmed();
    if (t.isEmpty() && !obrigatorio)
        return 0;
    bool ok = false;
    double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw EZvDFeException(s("O elemento %1 não traz um número: '%2'").arg(QLatin1String(elemento), texto));
    return v;
}

// For amounts the note may leave out: an empty element gives 0, while text that is not a number
// still throws.
TDecimal4 ValorGovernaR(const TCamposNFSeR& c, const char* tag)
{
    return TDecimal4::DeDouble(NumeroGovernaR(c.str(tag), tag, false));
}

// Midnight of the current local day, in the day count the note's dates use.
double HojeGovernaR()
{
    return ZvUtil::DateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

} // namespace

bool LerRPS_Governa(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    l.Grupo = l.Arquivo;
    c.grupo(1, "LoteRps");
    // The receipt date is the day of reading, not a value from the file, so reading the same text
    // on another day gives another date.
    n.dhRecebimento = HojeGovernaR();
    n.Prestador.InscricaoMunicipal = c.str("CodCadBic");
    n.Prestador.ChaveAcesso = c.str("ChvAcs");
    n.CodigoVerificacao = c.str("CodVer");
    n.IdentificacaoRps.Numero = c.str("NumRps");
    return true;
}

bool LerNFSe_Governa(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    n.dhRecebimento = HojeGovernaR();
    // The frame left RetornoConsultaRPS current.
    n.Prestador.InscricaoMunicipal = c.str("CodCadBic");
    n.Prestador.ChaveAcesso = c.str("ChvAcs");
    // These numbers serve an answer that has no Nfse group; when there is one, they are read again
    // from it below.
    n.Numero = c.str("NumNot");
    n.IdentificacaoRps.Numero = c.str("NumRps");
    l.Grupo = l.Arquivo;
    if (!c.grupo(1, "Nfse"))
        return true;
    n.Numero = c.str("NumNot");
    n.IdentificacaoRps.Numero = c.str("NumRps");
    n.CodigoVerificacao = c.str("CodVer");
    TDadosPrestador& p = n.PrestadorServico;
    p.RazaoSocial = c.str("RzSocialPr");
    p.IdentificacaoPrestador.Cnpj = c.str("CNPJPr");
    p.IdentificacaoPrestador.InscricaoEstadual = c.str("IEPr");
    p.IdentificacaoPrestador.InscricaoMunicipal = c.str("CodCadBic");
    p.Endereco.Endereco = c.str("EndLogradouroPr");
    p.Endereco.Numero = c.str("EndNumeroPr");
    p.Endereco.Bairro = c.str("EndBairroPr");
    p.Endereco.Complemento = c.str("EndComplPr");
    p.Endereco.xMunicipio = c.str("EndCidadePr");
    p.Endereco.CEP = c.str("EndCEPPr");
    p.Endereco.UF = c.str("EndUFPr");
    TValores& v = n.Servico.Valores;
    v.ValorServicos = ValorGovernaR(c, "VlrUnt");
    v.ValorPis = ValorGovernaR(c, "VlrPIS");
    v.ValorCofins = ValorGovernaR(c, "VlrCofins");
    v.ValorInss = ValorGovernaR(c, "VlrINSS");
    v.ValorIr = ValorGovernaR(c, "VlrIR");
    n.DataEmissao = c.datOuDatHor("DtemiNfse");
    // Competencia keeps the date text exactly as the provider wrote it, while DataEmissao holds
    // the converted value.
    n.Competencia = c.str("DtemiNfse");
    TDadosTomador& t = n.Tomador;
    t.RazaoSocial = c.str("NomTmd");
    t.IdentificacaoTomador.CpfCnpj = c.str("NumDocTmd");
    t.IdentificacaoTomador.InscricaoEstadual = c.str("InscricaoEstadual");
    t.Endereco.Endereco = c.str("DesEndTmd");
    t.Endereco.Bairro = c.str("NomBaiTmd");
    t.Endereco.xMunicipio = c.str("NomCidTmd");
    t.Endereco.UF = c.str("CodEstTmd");
    t.Endereco.CEP = c.str("CEPTmd");
    n.TipoRecolhimento = c.str("TipRec");
    n.OutrasInformacoes = c.str("Obs");
    n.Servico.CodigoCnae = c.str("CodAti");
    n.Servico.Discriminacao = c.str("DesSvc");
    n.Servico.Descricao = c.str("DescricaoServ");
    // The sum is kept in raw integer units, so adding the items brings no rounding of its own.
    qint64 total = 0;
    l.Grupo = l.Arquivo;
    // Occurrences are counted from 1 and the first empty one ends the loop; the collection counts
    // from 0, hence i - 1.
    for (int i = 1; !l.rExtrai(1, QStringLiteral("ItemNfse"), {}, i).isEmpty(); ++i) {
        TItemServicoCollectionItem& it = n.Servico.ItemServico.Insert(i - 1);
        it.Descricao = c.str("DesSvc");
        // Quantity and unit price are mandatory in each item: an empty one throws, and n keeps
        // what was filled up to that point.
        const double quantidade = NumeroGovernaR(c.str("QdeSvc"), "QdeSvc", true);
        const double unitario = NumeroGovernaR(c.str("VlrUnt"), "VlrUnt", true);
        it.Quantidade = TDecimal4::DeDouble(quantidade);
        it.ValorUnitario = TDecimal4::DeDouble(unitario);
        // The product uses the numbers as read, before they are cut to the decimal type: "1,5"
        // times "10,00" gives 15.
        it.ValorTotal = TDecimal4::DeDouble(quantidade * unitario);
    }
    // The sum covers the whole collection and is added to the net amount v already holds, so items
    // or an amount present in n before the call would count too.
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i)
        total += n.Servico.ItemServico[i].ValorTotal.Bruto();
    v.ValorLiquidoNfse = TDecimal4::DeBruto(v.ValorLiquidoNfse.Bruto() + total);
    return true;
}

} // namespace zvnfs
