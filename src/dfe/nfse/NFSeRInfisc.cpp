// The reader of the Infisc layout's issued notes (NFS-e, version 1.00 or 1.1 by the reader's
// VersaoNFSe). The layout has no RPS reader: its RPS is the note the provider numbers itself.
#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/Municipios.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"

#include <QDateTime>

namespace zvnfs {

namespace {

// The strict reader of whole numbers: empty text or anything but an integer throws, naming the
// element and quoting its text. NumeroOuZeroInfiscR is the lenient one.
int InteiroInfiscR(const QString& texto, const char* elemento)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EZvDFeException(s("O elemento %1 não traz um número: '%2'").arg(QLatin1String(elemento), texto));
    return n;
}

// dEmi (yyyy-mm-dd) with hEmi (hh:mm).
double EmissaoInfiscR(const TCamposNFSeR& c)
{
    const QString d = c.str("dEmi");
    const QString h = c.str("hEmi");
    // Without a date the result is 0, even if there is a time.
    if (d.isEmpty())
        return 0;
    // The parts are taken by position and the separators are not looked at: "2024-03-15" gives
    // 2024, 3 and 15.
    const QDate data(InteiroInfiscR(d.mid(0, 4), "dEmi"), InteiroInfiscR(d.mid(5, 2), "dEmi"),
                     InteiroInfiscR(d.mid(8, 2), "dEmi"));
    // An empty time means midnight; "14:30" gives 14 and 30, and anything after the minutes is
    // ignored.
    const QTime hora = h.isEmpty() ? QTime(0, 0)
                                   : QTime(InteiroInfiscR(h.mid(0, 2), "hEmi"), InteiroInfiscR(h.mid(3, 2), "hEmi"));
    // Catches parts that are numbers but make no real date or time, such as 2024-02-30 or 25:00.
    if (!data.isValid() || !hora.isValid())
        throw EZvDFeException(s("A data de emissão '%1 %2' não é válida").arg(d, h));
    return ZvUtil::DateTimeToDays(QDateTime(data, hora));
}

// Only an exact capital S means cancelled; empty text and any other value count as a normal note.
TnfseStatusRPS AnuladaInfiscR(const QString& s)
{
    return s == QLatin1String("S") ? TnfseStatusRPS::srCancelado : TnfseStatusRPS::srNormal;
}

// For municipality codes, which may be absent: empty or non-numeric text gives 0 instead of
// stopping the read.
int NumeroOuZeroInfiscR(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The address group (end or ender) of the current group into e, with the table's city name.
void EnderecoInfiscR(TLeitor& l, int nivel, const char* grupo, TEndereco& e, TContato* contato)
{
    const TCamposNFSeR c{l};
    // Without the address group, e and contato keep what they had.
    if (!c.grupo(nivel, grupo))
        return;
    e.Endereco = c.str("xLgr");
    e.Numero = c.str("nro");
    e.Complemento = c.str("xCpl");
    e.Bairro = c.str("xBairro");
    e.CodigoMunicipio = c.str("cMun");
    // The name comes from the municipality table, not from the note; a missing or non-numeric code
    // is looked up as 0.
    e.xMunicipio = CityCodeToCityName(NumeroOuZeroInfiscR(e.CodigoMunicipio));
    e.UF = c.str("UF");
    e.CEP = c.str("CEP");
    // Version 1.00 has telephone and e-mail inside the address group and passes a contact; version
    // 1.1 reads them from the party's own group and passes null.
    if (contato) {
        contato->Telefone = c.str("fone");
        contato->Email = c.str("xEmail");
    }
}

QString DocumentoInfiscR(const TCamposNFSeR& c)
{
    const QString cnpj = c.str("CNPJ");
    // A blank CNPJ means the taker is identified by CPF.
    return cnpj.trimmed().isEmpty() ? c.str("CPF") : cnpj;
}

// The det items of the note, each with a serv; version 1.1 names the withholdings its own way and
// adds the LC 116 code and the substituted ISS.
void ItensInfiscR(TLeitor& l, TNFSe& n, bool v11)
{
    const TCamposNFSeR c{l};
    for (int i = 1; !l.rExtrai(1, QStringLiteral("det"), {}, i).isEmpty(); ++i) {
        // Kept because serv becomes the current group, and version 1.1 needs the whole det again
        // for ISSST.
        const QByteArray det = l.Grupo;
        // A det without serv adds no item, but the count goes on to the next det.
        if (!c.grupo(2, "serv"))
            continue;
        TItemServicoCollectionItem& it = n.Servico.ItemServico.Add();
        it.Codigo = c.str("cServ");
        it.Descricao = c.str("xServ");
        // Code and description joined, so code 101 with "Consultoria" gives "101 - Consultoria".
        it.Discriminacao = it.Codigo + QStringLiteral(" - ") + it.Descricao;
        it.Quantidade = c.dec("qTrib");
        it.ValorUnitario = c.dec("vUnit");
        it.ValorServicos = c.dec("vServ");
        it.DescontoIncondicionado = c.dec("vDesc");
        it.BaseCalculo = c.dec("vBCISS");
        it.Aliquota = c.dec("pISS");
        it.ValorIss = c.dec("vISS");
        it.ValorInss = c.dec("vRetINSS");
        // The item fields are the same in both versions and only the tag names differ, so the flag
        // picks the name and not the target.
        it.ValorIr = c.dec(v11 ? "vRetIR" : "vRetIRF");
        it.ValorPis = c.dec(v11 ? "vRetPISPASEP" : "vRetLei10833-PIS-PASEP");
        it.ValorCofins = c.dec(v11 ? "vRetCOFINS" : "vRetLei10833-COFINS");
        it.ValorCsll = c.dec(v11 ? "vRetCSLL" : "vRetLei10833-CSLL");
        if (!v11)
            continue;
        it.CodLCServ = c.str("cLCServ");
        it.ValorTotal = it.ValorServicos;
        // ISSST lies beside serv inside det, not within it, so the det is made current again
        // first.
        l.Grupo = det;
        if (c.grupo(2, "ISSST")) {
            it.AlicotaISSST = c.dec("pISSST");
            it.ValorISSST = c.dec("vISSST");
        }
    }
}

// The note's totals (total and its ISS); true when the ISS is withheld. The total group stays
// the level-1 group.
bool TotalInfiscR(TLeitor& l, TValores& v)
{
    const TCamposNFSeR c{l};
    l.Grupo = l.Arquivo;
    if (!c.grupo(1, "total"))
        return false;
    v.ValorServicos = c.dec("vServ");
    v.DescontoIncondicionado = c.dec("vDesc");
    v.ValorLiquidoNfse = c.dec("vtLiq");
    // The general totals are already stored at this point; a total without an ISS group simply
    // counts as not withheld.
    if (!c.grupo(2, "ISS"))
        return false;
    v.BaseCalculo = c.dec("vBCISS");
    v.ValorIss = c.dec("vISS");
    v.ValorIssRetido = c.dec("vSTISS");
    // Withholding is judged by the amount: only a vSTISS above zero marks the ISS as withheld.
    // Otherwise IssRetido is left as it was.
    if (v.ValorIssRetido.Bruto() <= 0)
        return false;
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    return true;
}

// Relies on LerNFSe_Infisc having made the whole text current, since the Id group is looked for
// without setting it again.
bool LerNFSe_InfiscV10(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    r.VersaoXML = QStringLiteral("1");
    if (c.grupo(1, "Id")) {
        n.CodigoVerificacao = c.str("cNFS-e");
        n.NaturezaOperacao = c.codigo(CodeToNaturezaOperacao, "natOp");
        n.SeriePrestacao = c.str("serie");
        n.Numero = c.str("nNFS-e");
        n.Competencia = c.str("dEmi");
        n.DataEmissao = EmissaoInfiscR(c);
        n.Servico.CodigoMunicipio = c.str("cMunFG");
        n.ChaveNFSe = c.str("refNF");
        n.Status = AnuladaInfiscR(c.str("anulada"));
        n.InfID.ID = ZvUtil::OnlyDigits(n.CodigoVerificacao);
        // First assumption: the ISS is due where the service was rendered. A withheld ISS replaces
        // this after the totals.
        n.Servico.MunicipioIncidencia = NumeroOuZeroInfiscR(n.Servico.CodigoMunicipio);
    }
    l.Grupo = l.Arquivo;
    if (c.grupo(1, "emit")) {
        n.Prestador.Cnpj = n.PrestadorServico.IdentificacaoPrestador.Cnpj = c.str("CNPJ");
        n.PrestadorServico.RazaoSocial = c.str("xNome");
        n.Prestador.InscricaoMunicipal = n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = c.str("IM");
        n.PrestadorServico.NomeFantasia = c.str("xFant");
        EnderecoInfiscR(l, 2, "end", n.PrestadorServico.Endereco, &n.PrestadorServico.Contato);
    }
    l.Grupo = l.Arquivo;
    // The taker has to be read before the totals, because its municipality becomes the place of
    // incidence when the ISS is withheld.
    if (c.grupo(1, "TomS")) {
        n.Tomador.IdentificacaoTomador.CpfCnpj = DocumentoInfiscR(c);
        n.Tomador.RazaoSocial = c.str("xNome");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = c.str("IM");
        EnderecoInfiscR(l, 2, "ender", n.Tomador.Endereco, &n.Tomador.Contato);
    }
    ItensInfiscR(l, n, false);
    // Version 1.00 takes a withheld ISS as due where the taker is.
    if (TotalInfiscR(l, n.Servico.Valores))
        n.Servico.MunicipioIncidencia = NumeroOuZeroInfiscR(n.Tomador.Endereco.CodigoMunicipio);
    l.Grupo = l.Arquivo;
    if (c.grupo(1, "Observacoes")) {
        n.OutrasInformacoes = c.str("xinf");
        // The provider's files write this tag in two ways, differing only in the capital I.
        if (n.OutrasInformacoes.isEmpty())
            n.OutrasInformacoes = c.str("xInf");
    }
    return true;
}

bool LerNFSe_InfiscV11(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    r.VersaoXML = QStringLiteral("1.1");
    l.Grupo = l.Arquivo;
    // Read from the whole text, before the Id group becomes the current one.
    n.Servico.CodigoMunicipio = c.str("infAdicLT");
    if (c.grupo(1, "Id")) {
        n.Numero = c.str("nNFS-e");
        n.CodigoVerificacao = c.str("cNFS-e");
        n.SeriePrestacao = c.str("serie");
        n.Competencia = c.str("dEmi");
        n.DataEmissao = EmissaoInfiscR(c);
        n.Status = AnuladaInfiscR(c.str("anulada"));
        bool ok = false;
        n.Cancelada = LetterToSimNao(ok, c.str("cancelada"));
        n.MotivoCancelamento = c.str("motCanc");
        n.InfID.ID = ZvUtil::OnlyDigits(n.CodigoVerificacao);
        n.ChaveNFSe = c.str("refNF");
    }
    l.Grupo = l.Arquivo;
    if (c.grupo(1, "prest")) {
        n.Prestador.Cnpj = c.str("CNPJ");
        n.Prestador.InscricaoEstadual = c.str("IE");
        n.PrestadorServico.RazaoSocial = c.str("xNome");
        n.PrestadorServico.NomeFantasia = c.str("xFant");
        n.Prestador.InscricaoMunicipal = c.str("IM");
        TIdentificacaoPrestador& id = n.PrestadorServico.IdentificacaoPrestador;
        // The identification repeats what was just read into Prestador, so those reads have to
        // come first.
        id.Cnpj = n.Prestador.Cnpj;
        id.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
        id.InscricaoEstadual = n.Prestador.InscricaoEstadual;
        // Telephone and e-mail belong to prest itself and are read before EnderecoInfiscR moves
        // the reader into the end group.
        n.PrestadorServico.Contato.Telefone = c.str("fone");
        n.PrestadorServico.Contato.Email = c.str("xEmail");
        EnderecoInfiscR(l, 2, "end", n.PrestadorServico.Endereco, nullptr);
    }
    l.Grupo = l.Arquivo;
    if (c.grupo(1, "TomS")) {
        TDadosTomador& t = n.Tomador;
        t.IdentificacaoTomador.CpfCnpj = DocumentoInfiscR(c);
        t.RazaoSocial = c.str("xNome");
        t.Contato.Email = c.str("xEmail");
        t.IdentificacaoTomador.InscricaoEstadual = c.str("IE");
        t.IdentificacaoTomador.InscricaoMunicipal = c.str("IM");
        t.Contato.Telefone = c.str("fone");
        EnderecoInfiscR(l, 2, "ender", t.Endereco, nullptr);
    }
    ItensInfiscR(l, n, true);
    TValores& v = n.Servico.Valores;
    TotalInfiscR(l, v); // this version keeps the incidence municipality
    if (!l.Nivel(1).isEmpty()) {
        // TotalInfiscR may have left the ISS group current. Ret lies beside it inside total, which
        // is still held at level 1, so total is made current again.
        l.Grupo = l.Nivel(1);
        if (c.grupo(2, "Ret")) {
            v.ValorIr = c.dec("vRetIR");
            v.ValorPis = c.dec("vRetPISPASEP");
            v.ValorCofins = c.dec("vRetCOFINS");
            v.ValorCsll = c.dec("vRetCSLL");
            v.ValorInss = c.dec("vRetINSS");
        }
    }
    l.Grupo = l.Arquivo;
    if (c.grupo(1, "transportadora")) {
        TDadosTransportadora& t = n.Transportadora;
        t.xNomeTrans = c.str("xNomeTrans");
        t.xCpfCnpjTrans = c.str("xCpfCnpjTrans");
        t.xInscEstTrans = c.str("xInscEstTrans");
        t.xPlacaTrans = c.str("xPlacaTrans");
        t.xEndTrans = c.str("xEndTrans");
        t.xMunTrans = c.str("xMunTrans");
        t.xUFTrans = c.str("xUfTrans");
        // These three numbers are mandatory once the transportadora group exists: an empty one
        // throws and ends the read.
        t.cMunTrans = InteiroInfiscR(c.str("cMunTrans"), "cMunTrans");
        t.cPaisTrans = InteiroInfiscR(c.str("cPaisTrans"), "cPaisTrans");
        // Freight type 1 means the taker pays; every other number is taken as the provider.
        t.vTipoFreteTrans = InteiroInfiscR(c.str("vTipoFreteTrans"), "vTipoFreteTrans") == 1 ? TnfseFrete::tfTomador
                                                                                             : TnfseFrete::tfPrestador;
    }
    l.Grupo = l.Arquivo;
    if (c.grupo(1, "faturas")) {
        for (int i = 1; !l.rExtrai(2, QStringLiteral("fat"), {}, i).isEmpty(); ++i) {
            TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.Add();
            // The instalment number must be a plain integer, so "1" is accepted and "1/3" throws.
            p.Parcela = InteiroInfiscR(c.str("nFat"), "nFat");
            p.DataVencimento = c.dat("dVenc");
            p.Valor = c.dec("vFat");
        }
    }
    // Emptied first because the loop appends. The texts are joined with nothing between them: "A"
    // and "B" give "AB".
    n.OutrasInformacoes.clear();
    for (int i = 1; !l.rExtrai(1, QStringLiteral("infAdic"), {}, i).isEmpty(); ++i) {
        // The group read is the element itself.
        l.Grupo = l.Nivel(1);
        n.OutrasInformacoes += c.str("infAdic");
    }
    return true;
}

} // namespace

bool LerNFSe_Infisc(TNFSeR& r, TNFSe& n)
{
    r.Leitor.Grupo = r.Leitor.Arquivo;
    // Without this exact opening tag nothing is read into n and the result is false.
    if (!r.Leitor.Arquivo.contains("<NFS-e>"))
        return false;
    // Only ve110 selects the 1.1 reader; any other version is read as 1.00.
    return r.VersaoNFSe == TVersaoNFSe::ve110 ? LerNFSe_InfiscV11(r, n) : LerNFSe_InfiscV10(r, n);
}

} // namespace zvnfs
