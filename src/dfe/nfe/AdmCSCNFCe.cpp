#include "dfe/nfe/AdmCSCNFCe.h"

#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/nfe/MensagemLeitura.h"

#include <QDateTime>

#include <exception>

using zvConversao::TpcnTipoCampo;

bool TAdmCSCNFCe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(RaizMensagemNFe("admCscNFCe", Versao));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("AP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   zvConversao::TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("AP04"), QStringLiteral("indOp"), 1, 1, 1,
                   zvConversao::IndOperacaoToStr(indOP), QStringLiteral("Indicador de Operação"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("AP05"), QStringLiteral("raizCNPJ"), 8, 8, 1, raizCNPJ,
                   QStringLiteral("Raiz do CNPJ"));
    if (indOP == zvConversao::TpcnIndOperacao::ioRevogaCSC) {
        Gerador.wGrupo(QStringLiteral("dadosCsc"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("AP07"), QStringLiteral("idCsc"), 6, 6, 1,
                       zvAuxiliar::IntComZeros(idCsc, 6), QStringLiteral("Identificador do CSC"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("AP08"), QStringLiteral("codigoCsc"), 16, 16, 1, codigoCsc,
                       QStringLiteral("Código do CSC"));
        Gerador.wGrupo(QStringLiteral("/dadosCsc"));
    }
    Gerador.wGrupo(QStringLiteral("/admCscNFCe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TAdmCSCNFCe::ObterNomeArquivo() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-ped-csc.xml");
}

bool TRetAdmCSCNFCe::LerXml()
{
    try {
        if (Leitor.rExtrai(1, QStringLiteral("retAdmCscNFCe")).isEmpty())
            return false;
        const TCampoMensagemNFe c{Leitor};
        versao = Leitor.rAtributo(QStringLiteral("versao"), QStringLiteral("retAdmCscNFCe")).toString();
        tpAmb = c.tpAmb();
        bool ok = false;
        const auto op = zvConversao::StrToIndOperacao(ok, c.str("indOp"));
        if (ok)
            indOP = op;
        cStat = c.inteiro("cStat");
        xMotivo = c.str("xMotivo");
        qsizetype de = 0;
        while (de >= 0) {
            if (Leitor.rExtraiProximo(2, QStringLiteral("dadosCsc"), de).isEmpty())
                break;
            TRetdadosCscCollectionItem item;
            item.idCsc = c.inteiro("idCsc");
            item.codigoCsc = c.str("codigoCsc");
            dadosCsc.append(item);
        }
        if (dadosCsc.isEmpty())
            dadosCsc.append(TRetdadosCscCollectionItem{});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
