#include "dfe/nfe/InutNFe.h"

#include "core/Texto.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/MensagemLeitura.h"

bool TinutNFe::GerarXML()
{
    using ZvUtil::Int64ToZeroPadded;
    const QString cnpj = Texto::NumeroCnpjCpf(CNPJ);
    ID = QStringLiteral("ID") + Int64ToZeroPadded(cUF, 2) + Int64ToZeroPadded(ano, 4).right(2) + cnpj +
         Int64ToZeroPadded(modelo, 2) + Int64ToZeroPadded(serie, 3) + Int64ToZeroPadded(nNFIni, 9) +
         Int64ToZeroPadded(nNFFin, 9);

    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo(RaizMensagemNFe("inutNFe", Versao));
    Gerador.wGrupo(QStringLiteral("infInut Id=\"") + ID + QLatin1Char('"'));
    if (ID.size() < 43)
        Gerador.wAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), {}, QStringLiteral("ID de inutilização inválido"));

    const QString descricaoUF = QStringLiteral("Código do UF (Unidade da Federação)");
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1,
                   zvConversao::TipoAmbienteToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1,
                   QStringLiteral("INUTILIZAR"), QStringLiteral("Descrição do serviço"));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF, descricaoUF);
    if (!zvAuxiliar::CodigoUFValido(cUF))
        Gerador.wAlerta(QStringLiteral("DP07"), QStringLiteral("cUF"), descricaoUF, QStringLiteral("Conteúdo inválido"));
    if (ano > 2000)
        ano -= 2000;
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1, ano,
                   QStringLiteral("Ano"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("DP09"), QStringLiteral("CNPJ"), 14, 14, 1, cnpj,
                   QStringLiteral("CNPJ(MF)"));
    if (!zvAuxiliar::CNPJValido(CNPJ))
        Gerador.wAlerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                        QStringLiteral("Conteúdo inválido"));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, modelo,
                   QStringLiteral("Modelo"));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
                   QStringLiteral("Série do Documento Fiscal"));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("DP12"), QStringLiteral("nNFIni"), 1, 9, 1, nNFIni,
                   QStringLiteral("Numero inicial"));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("DP13"), QStringLiteral("nNFFin"), 1, 9, 1, nNFFin,
                   QStringLiteral("Numero final"));
    if (nNFFin < nNFIni)
        Gerador.wAlerta(QStringLiteral("DP13"), QStringLiteral("nNFFin"), QStringLiteral("Numero final"),
                        QStringLiteral("O numero final não pode ser menor que o inicial"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("DP14"), QStringLiteral("xJust"), 15, 255, 1, xJust,
                   QStringLiteral("Justificativa"));
    Gerador.wGrupo(QStringLiteral("/infInut"));
    Gerador.wGrupo(QStringLiteral("/inutNFe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TinutNFe::ObterNomeArquivo() const
{
    return zvAuxiliar::CaracteresDaChave(ID) + QStringLiteral("-ped-inu.xml");
}

bool TinutNFe::LerXML(const QString& CaminhoArquivo)
{
    try {
        TLeitor arquivo;
        arquivo.CarregarArquivo(CaminhoArquivo);
        return LerXMLFromString(arquivo.Arquivo);
    } catch (const std::exception&) {
        return false;
    }
}

bool TinutNFe::LerXMLFromString(const QByteArray& AXML)
{
    Leitor.Arquivo = AXML;
    try {
        if (!Leitor.rExtrai(1, QStringLiteral("infInut")).isEmpty()) {
            const TCampoMensagemNFe c{Leitor};
            ID = c.atributo("Id");
            Versao = c.atributo("versao");
            tpAmb = c.tpAmb();
            cUF = c.inteiro("cUF");
            ano = c.inteiro("ano");
            CNPJ = c.str("CNPJ");
            modelo = c.inteiro("mod");
            serie = c.inteiro("serie");
            nNFIni = c.inteiro("nNFIni");
            nNFFin = c.inteiro("nNFFin");
            xJust = c.str("xJust");
        }
    } catch (const std::exception&) {
        // The reply part below may still be read.
    }

    TRetInutNFe ret;
    ret.Leitor.Arquivo = AXML;
    const bool lido = ret.LerXml();
    if (ID.isEmpty()) {
        ID = ret.Id;
        tpAmb = ret.tpAmb;
    }
    RetInutNFe.Id = ret.Id;
    RetInutNFe.tpAmb = ret.tpAmb;
    RetInutNFe.verAplic = ret.verAplic;
    RetInutNFe.cStat = ret.cStat;
    RetInutNFe.xMotivo = ret.xMotivo;
    RetInutNFe.cUF = ret.cUF;
    RetInutNFe.xJust = ret.xJust;
    RetInutNFe.ano = ret.ano;
    RetInutNFe.CNPJ = ret.CNPJ;
    RetInutNFe.Modelo = ret.Modelo;
    RetInutNFe.Serie = ret.Serie;
    RetInutNFe.nNFIni = ret.nNFIni;
    RetInutNFe.nNFFin = ret.nNFFin;
    RetInutNFe.dhRecbto = ret.dhRecbto;
    RetInutNFe.nProt = ret.nProt;
    return lido;
}

bool TRetInutNFe::LerXml()
{
    try {
        if (!MensagemNFeLegivel(Leitor.Arquivo))
            return false;
        const TCampoMensagemNFe c{Leitor};
        if (!Leitor.rExtrai(1, QStringLiteral("inutNFe")).isEmpty())
            Id = c.atributo("Id");
        if (Leitor.rExtrai(1, QStringLiteral("retInutNFe")).isEmpty() &&
            Leitor.rExtrai(1, QStringLiteral("infInut")).isEmpty())
            return false;
        versao = c.atributo("versao");
        tpAmb = c.tpAmb();
        verAplic = c.str("verAplic");
        cStat = c.inteiro("cStat");
        xMotivo = c.str("xMotivo");
        cUF = c.inteiro("cUF");
        ano = c.inteiro("ano");
        CNPJ = c.str("CNPJ");
        Modelo = c.inteiro("mod");
        Serie = c.inteiro("serie");
        nNFIni = c.inteiro("nNFIni");
        nNFFin = c.inteiro("nNFFin");
        dhRecbto = c.datHor("dhRecbto");
        nProt = c.str("nProt");
        if (!Leitor.rExtrai(1, QStringLiteral("infInut")).isEmpty())
            xJust = c.str("xJust");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
