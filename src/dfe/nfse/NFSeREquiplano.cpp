// The readers of the Equiplano layout: its rps and its issued notes (nfse).
#include "dfe/core/Rotinas.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeR.h"
#include "dfe/nfse/NFSeRCampos.h"
#include "dfe/nfse/NFSeRLeiautes.h"

namespace zvnfs {

// Returns true even when neither spelling of the rps group is found, and n then stays as it came
// in.
bool LerRPS_Equiplano(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    // c reads from whatever group l holds at the moment of each call, so moving l.Grupo moves
    // every later read.
    const TCamposNFSeR c{l};
    l.Grupo = l.Arquivo;
    if (!c.grupo(1, "rps") && !c.grupo(1, "Rps"))
        return true;
    // The rps text is kept because reading the tomador, service and withholding groups moves
    // l.Grupo away from it.
    const QByteArray rps = l.Grupo;
    n.IdentificacaoRps.Numero = c.str("nrRps");
    n.IdentificacaoRps.Serie = c.str("nrEmissorRps");
    n.DataEmissao = c.datHor("dtEmissaoRps");
    // The layout's own names are tpTributacao and dtEmissaoRps; the provider's files may say
    // NaturezaOperacao and DataEmissao.
    n.DataEmissaoRps = c.str("DataEmissao").isEmpty() ? c.dat("dtEmissaoRps") : c.dat("DataEmissao");
    // Both tags go through the same code table; tpTributacao is used only when NaturezaOperacao is
    // empty.
    n.NaturezaOperacao = c.codigo(CodeToNaturezaOperacao,
                                  c.str("NaturezaOperacao").isEmpty() ? "tpTributacao" : "NaturezaOperacao");
    TValores& v = n.Servico.Valores;
    v.IssRetido = c.codigo(CodeToSituacaoTributaria, "isIssRetido");
    v.ValorLiquidoNfse = c.dec("vlLiquidoRps");
    if (c.grupo(2, "tomador")) {
        TDadosTomador& t = n.Tomador;
        t.IdentificacaoTomador.CpfCnpj = c.str("nrDocumento");
        t.IdentificacaoTomador.DocTomadorEstrangeiro = c.str("dsDocumentoEstrangeiro");
        t.IdentificacaoTomador.InscricaoEstadual = c.str("nrInscricaoEstadual");
        t.RazaoSocial = c.str("nmTomador");
        t.Endereco.Endereco = c.str("dsEndereco");
        t.Endereco.Numero = c.str("nrEndereco");
        t.Endereco.Complemento = c.str("dsComplemento");
        t.Endereco.Bairro = c.str("nmBairro");
        t.Endereco.CodigoMunicipio = c.str("nrCidadeIbge");
        t.Endereco.UF = c.str("nmUf");
        t.Endereco.xPais = c.str("nmPais");
        t.Endereco.CEP = c.str("nrCep");
        t.Contato.Telefone = c.str("nrTelefone");
        t.Contato.Email = c.str("dsEmail");
    }
    // The tomador read may have left its own group current, so the rps is made current again
    // before the next level-2 group.
    l.Grupo = rps;
    if (c.grupo(2, "listaServicos")) {
        // Item and subitem are joined as two digits each: 7 and 2 become 0702, read as the number
        // 702.
        const QString item = ZvUtil::ZeroPadTrimmed(c.str("nrServicoItem"), 2);
        const QString subItem = ZvUtil::ZeroPadTrimmed(c.str("nrServicoSubItem"), 2);
        bool ok = false;
        int codigo = ZvUtil::OnlyDigits(item + subItem).toInt(&ok);
        // Text that gives no number counts as 0, which the next step turns into 1 and so into
        // 00.01.
        if (!ok)
            codigo = 0;
        // A number below 100 has no item part, so it is taken as the item itself with subitem 01:
        // 7 becomes 701, then 0701 and 07.01.
        if (codigo < 100)
            codigo = codigo * 100 + 1;
        const QString quatro = QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
        n.Servico.ItemListaServico = quatro.left(2) + QLatin1Char('.') + quatro.mid(2);
        // The description is looked up by the four digits without the point, unlike
        // ItemListaServico, which carries it.
        n.Servico.xItemListaServico = DescricaoItemServicoNFSeR(r, quatro);
        v.ValorServicos = c.dec("vlServico");
        v.Aliquota = c.dec("vlAliquota");
        v.ValorDeducoes = c.dec("vlDeducao");
        v.JustificativaDeducao = c.str("dsJustificativaDeducao");
        v.BaseCalculo = c.dec("vlBaseCalculo");
        v.ValorIss = c.dec("vlIssServico");
        n.Servico.Discriminacao = c.str("dsDiscriminacaoServico");
    }
    l.Grupo = rps;
    if (c.grupo(2, "retencoes")) {
        v.ValorCofins = c.dec("vlCofins");
        v.ValorCsll = c.dec("vlCsll");
        v.ValorInss = c.dec("vlInss");
        v.ValorIr = c.dec("vlIrrf");
        v.ValorPis = c.dec("vlPis");
        // Within retencoes, vlIss is the withheld ISS; the ISS of the service came from
        // vlIssServico above.
        v.ValorIssRetido = c.dec("vlIss");
        v.AliquotaCofins = c.dec("vlAliquotaCofins");
        v.AliquotaCsll = c.dec("vlAliquotaCsll");
        v.AliquotaInss = c.dec("vlAliquotaInss");
        v.AliquotaIr = c.dec("vlAliquotaIrrf");
        v.AliquotaPis = c.dec("vlAliquotaPis");
    }
    return true;
}

bool LerNFSe_Equiplano(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    l.Grupo = l.Arquivo;
    // The exact bytes of the opening tag are looked for; without them nothing is read and the
    // result is false.
    if (!l.Arquivo.contains("<nfse>"))
        return false;
    n.Numero = c.str("nrNfse");
    n.CodigoVerificacao = c.str("cdAutenticacao");
    n.DataEmissao = c.datHor("dtEmissaoNfs");
    n.IdentificacaoRps.Numero = c.str("nrRps");
    // Cancellation is read last because it moves the current group. Its presence alone sets the
    // status, whatever its date and reason hold.
    if (c.grupo(1, "cancelamento")) {
        n.NfseCancelamento.DataHora = c.datHor("dtCancelamento");
        n.MotivoCancelamento = c.str("dsCancelamento");
        n.Status = TnfseStatusRPS::srCancelado;
    }
    return true;
}

} // namespace zvnfs
