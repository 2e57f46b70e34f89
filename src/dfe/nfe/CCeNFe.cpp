#include "dfe/nfe/CCeNFe.h"

#include "core/Texto.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/MensagemLeitura.h"

using zvConversao::TpcnTipoCampo;

bool TCCeNFe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(RaizMensagemNFe("envEvento", Versao));
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("HP03"), QStringLiteral("idLote"), 1, 15, 1, idLote,
                   QStringLiteral("Numero do Lote"));
    if (Evento.size() > TEventoNFe::kMaximoEventos)
        Gerador.wAlerta(QStringLiteral("HP04"), QStringLiteral("evento"), {},
                        QStringLiteral("Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: %1")
                            .arg(Evento.size()));
    for (zvCCeNFe::TInfEventoCollectionItem& item : Evento) {
        zvCCeNFe::TInfEvento& ev = item.InfEvento;
        ev.id = QStringLiteral("ID110110") + zvAuxiliar::CaracteresDaChave(ev.chNFe)
                + QString::number(ev.nSeqEvento).rightJustified(2, QLatin1Char('0'));
        Gerador.wGrupo(RaizMensagemNFe("evento", Versao));
        Gerador.wGrupo(QStringLiteral("infEvento Id=\"") + ev.id + QStringLiteral("\""));
        if (ev.id.size() < 54)
            Gerador.wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), {},
                            QStringLiteral("ID de carta de correção inválido"));
        Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, ev.cOrgao);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1,
                       zvConversao::TipoAmbienteToStr(ev.tpAmb), QStringLiteral("Identificação do Ambiente"));
        const QString autor = Texto::NumeroCnpjCpf(ev.CNPJ);
        if (autor.size() == 14) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1, autor,
                           QStringLiteral("CNPJ(MF)"));
            if (!zvAuxiliar::CNPJValido(autor))
                Gerador.wAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                                QStringLiteral("Conteúdo inválido"));
        } else {
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1, autor,
                           QStringLiteral("CPF"));
            if (!zvAuxiliar::CPFValido(autor))
                Gerador.wAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                                QStringLiteral("Conteúdo inválido"));
        }
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, ev.chNFe,
                       QStringLiteral("Chave do DFe"));
        if (!zvAuxiliar::ChaveAcessoValida(ev.chNFe))
            Gerador.wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), {}, QStringLiteral("Chave de NFe inválida"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
                       DataHoraEventoNFe(ev.dhEvento, ev.cOrgao));
        Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, ev.tpEvento);
        Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, ev.nSeqEvento);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1,
                       ev.versaoEvento);
        Gerador.wGrupo(QStringLiteral("detEvento versao=\"") + Versao + QStringLiteral("\""));
        const zvCCeNFe::TDetEvento& det = ev.detEvento;
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP19"), QStringLiteral("descEvento"), 5, 60, 1,
                       det.descEvento);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP20"), QStringLiteral("xCorrecao"), 15, 1000, 1,
                       det.xCorrecao);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP20a"), QStringLiteral("xCondUso"), 1, 5000, 1,
                       det.xCondUso());
        Gerador.wGrupo(QStringLiteral("/detEvento"));
        Gerador.wGrupo(QStringLiteral("/infEvento"));
        Gerador.wGrupo(QStringLiteral("/evento"));
    }
    Gerador.wGrupo(QStringLiteral("/envEvento"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TCCeNFe::ObterNomeArquivo() const
{
    return QString::number(idLote) + QStringLiteral("-cce.xml");
}
