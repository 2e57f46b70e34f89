// The reader of the CONAM layout's issued notes (Reg20Item, or CompNfse). The layout has no RPS
// reader. Its dates are DD/MM/YYYY, its amounts carry a decimal comma.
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

TDecimal4 ValorCONAMR(const TCamposNFSeR& c, const char* tag)
{
    QString t = c.str(tag).trimmed();
    if (t.isEmpty())
        return {};
    // 1.500,00 and 1500,00 alike.
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? TDecimal4::DeDouble(v) : TDecimal4();
}

double DataCONAMR(const QString& texto, const char* elemento)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EZvDFeException(s("O elemento %1 não traz uma data: '%2'").arg(QLatin1String(elemento), texto));
    return ZvUtil::DateTimeToDays(QDateTime(d, QTime(0, 0)));
}

} // namespace

bool LerNFSe_CONAM(TNFSeR& r, TNFSe& n)
{
    TLeitor& l = r.Leitor;
    const TCamposNFSeR c{l};
    n.dhRecebimento = ZvUtil::DateTimeToDays(QDateTime(QDate::currentDate(), QTime(0, 0)));
    l.Grupo = l.Arquivo;
    if (!c.grupo(1, "Reg20Item") && !c.grupo(1, "CompNfse"))
        return true;
    n.Numero = c.str("NumNf");
    n.SeriePrestacao = c.str("SerNf");
    QString emissao = c.str("DtEmi");
    if (emissao.isEmpty())
        emissao = c.str("DtEmiNf");
    if (!emissao.isEmpty()) {
        n.DataEmissao = DataCONAMR(emissao, "DtEmi");
        n.Competencia = ZvUtil::DaysToDateTime(n.DataEmissao).toString(QStringLiteral("MM/yyyy"));
    }
    n.IdentificacaoRps.Numero = c.str("NumRps");
    n.IdentificacaoRps.Serie = c.str("SerRps");
    n.CodigoVerificacao = c.str("CodVernf");
    n.OptanteSimplesNacional = c.str("TipoTribPre") == QLatin1String("SN") ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    const QString adesao = c.str("DtAdeSN");
    if (!adesao.isEmpty() && adesao != QLatin1String("/  /"))
        n.DataOptanteSimplesNacional = DataCONAMR(adesao, "DtAdeSN");
    TDadosPrestador& p = n.PrestadorServico;
    p.RazaoSocial = c.str("RazSocPre");
    p.IdentificacaoPrestador.Cnpj = c.str("CpfCnpjPre");
    p.IdentificacaoPrestador.InscricaoEstadual = c.str("IEPr");
    p.IdentificacaoPrestador.InscricaoMunicipal = c.str("CodCadBic");
    p.Endereco.Endereco = c.str("LogPre");
    p.Endereco.Numero = c.str("NumEndPre");
    p.Endereco.Bairro = c.str("BairroPre");
    p.Endereco.Complemento = c.str("ComplEndPre");
    p.Endereco.xMunicipio = c.str("MunPre");
    p.Endereco.CEP = c.str("CepPre");
    p.Endereco.UF = c.str("SiglaUFPre");
    TValores& v = n.Servico.Valores;
    n.ValoresNfse.Aliquota = ValorCONAMR(c, "AlqIss");
    n.ValoresNfse.ValorIss = ValorCONAMR(c, "VlIss");
    n.ValoresNfse.BaseCalculo = v.BaseCalculo = ValorCONAMR(c, "VlBasCalc");
    v.ValorServicos = ValorCONAMR(c, "VlNFS");
    v.Aliquota = n.ValoresNfse.Aliquota;
    v.ValorDeducoes = ValorCONAMR(c, "VlDed");
    v.JustificativaDeducao = c.str("DiscrDed");
    const TDecimal4 retido = ValorCONAMR(c, "VlIssRet");
    if (retido.Bruto() > 0) {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIssRetido = retido;
        v.ValorIss = TDecimal4();
        v.ValorLiquidoNfse = n.ValoresNfse.ValorLiquidoNfse =
            TDecimal4::DeBruto(v.ValorServicos.Bruto() - retido.Bruto());
    } else {
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
        v.ValorIssRetido = TDecimal4();
        v.ValorIss = n.ValoresNfse.ValorIss;
        v.ValorLiquidoNfse = n.ValoresNfse.ValorLiquidoNfse = v.ValorServicos;
    }
    TDadosTomador& t = n.Tomador;
    t.RazaoSocial = c.str("RazSocTom");
    t.IdentificacaoTomador.CpfCnpj = c.str("CpfCnpjTom");
    if (t.IdentificacaoTomador.CpfCnpj.isEmpty())
        t.IdentificacaoTomador.CpfCnpj = c.str("CpfCnpTom"); // the name the RPS gives it
    t.Endereco.Endereco = c.str("LogTom");
    t.Endereco.Numero = c.str("NumEndTom");
    t.Endereco.Complemento = c.str("ComplEndTom");
    t.Endereco.Bairro = c.str("BairroTom");
    t.Endereco.xMunicipio = c.str("MunTom");
    t.Endereco.UF = c.str("SiglaUFTom");
    t.Endereco.CEP = c.str("CepTom");
    n.Servico.CodigoTributacaoMunicipio = c.str("CodSrv");
    n.Servico.Discriminacao = c.str("DiscrSrv");
    n.Situacao = c.str("SitNf");
    n.MotivoCancelamento = c.str("MotivoCncNf");
    l.Grupo = l.Arquivo;
    if (c.grupo(1, "Reg30")) {
        for (int i = 1; !l.rExtrai(1, QStringLiteral("Reg30Item"), {}, i).isEmpty(); ++i) {
            const QString sigla = c.str("TributoSigla");
            const TDecimal4 aliquota = ValorCONAMR(c, "TributoAliquota");
            const TDecimal4 valor = ValorCONAMR(c, "TributoValor");
            if (sigla == QLatin1String("IR")) {
                v.AliquotaIr = aliquota;
                v.ValorIr = valor;
            } else if (sigla == QLatin1String("PIS")) {
                v.AliquotaPis = aliquota;
                v.ValorPis = valor;
            } else if (sigla == QLatin1String("COFINS")) {
                v.AliquotaCofins = aliquota;
                v.ValorCofins = valor;
            } else if (sigla == QLatin1String("CSLL")) {
                v.AliquotaCsll = aliquota;
                v.ValorCsll = valor;
            } else if (sigla == QLatin1String("INSS")) {
                v.AliquotaInss = aliquota;
                v.ValorInss = valor;
            }
        }
    }
    n.InfID.ID = ZvUtil::OnlyDigits(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    return true;
}

} // namespace zvnfs
