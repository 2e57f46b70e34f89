#include "dfe/nfe/EventoNFe.h"

#include "core/Texto.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/ProcNFe.h"
#include "dfe/nfe/RetEventoNFe.h"

#include <QFile>

using zvConversao::TpcnTipoCampo;
using zvConversao::TpcnTpEvento;

namespace {

struct EventoNFeTipo {
    TpcnTpEvento tipo;
    const char* descricao; // nullptr: none
    const char* titulo;    // nullptr: the description
};

const EventoNFeTipo kEventoNFeTipos[] = {
    {TpcnTpEvento::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {TpcnTpEvento::teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {TpcnTpEvento::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {TpcnTpEvento::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {TpcnTpEvento::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {TpcnTpEvento::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {TpcnTpEvento::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {TpcnTpEvento::teEPEC, "EPEC", "EPEC"},
    {TpcnTpEvento::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {TpcnTpEvento::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {TpcnTpEvento::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {TpcnTpEvento::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {TpcnTpEvento::teEPECNFe, "EPEC", "EPEC"},
    {TpcnTpEvento::teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {TpcnTpEvento::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {TpcnTpEvento::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {TpcnTpEvento::teCTeCancelado, "CT-e Cancelado", nullptr},
    {TpcnTpEvento::teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {TpcnTpEvento::teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {TpcnTpEvento::tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {TpcnTpEvento::tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {TpcnTpEvento::teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {TpcnTpEvento::teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {TpcnTpEvento::teEventoFiscoPP1, "Evento Fisco", nullptr},
    {TpcnTpEvento::teEventoFiscoPP2, "Evento Fisco", nullptr},
    {TpcnTpEvento::teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {TpcnTpEvento::teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {TpcnTpEvento::teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {TpcnTpEvento::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {TpcnTpEvento::teCTeAutorizado, "CT-e Autorizado", nullptr},
    {TpcnTpEvento::teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {TpcnTpEvento::tePrestDesacordo, nullptr, "Não Definido"},
    {TpcnTpEvento::teGTV, nullptr, "Não Definido"},
    {TpcnTpEvento::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    // The layout's own descEvento of each.
    {TpcnTpEvento::teCancelamentoEvento, "Cancelamento de Evento", nullptr},
    {TpcnTpEvento::teComprovanteEntrega, "Comprovante de Entrega da NF-e", nullptr},
    {TpcnTpEvento::teCancComprovanteEntrega, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {TpcnTpEvento::teAtorInteressado, "Ator interessado na NF-e", nullptr},
    {TpcnTpEvento::teInsucessoEntrega, "Insucesso na Entrega da NF-e", nullptr},
    {TpcnTpEvento::teCancInsucessoEntrega, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {TpcnTpEvento::teConciliacaoFinanceira, "ECONF", nullptr},
    {TpcnTpEvento::teCancConciliacaoFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {TpcnTpEvento::tePagamentoIntegral, "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {TpcnTpEvento::teImportacaoZFMNaoConvertida, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {TpcnTpEvento::tePerecimentoFornecedor, "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {TpcnTpEvento::teFornecimentoNaoRealizado, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {TpcnTpEvento::teAtualizacaoPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", nullptr},
    {TpcnTpEvento::teApropriacaoCreditoPresumido, "Solicitação de Apropriação de crédito presumido", nullptr},
    {TpcnTpEvento::teConsumoPessoal, "Destinação de item para consumo pessoal", nullptr},
    {TpcnTpEvento::tePerecimentoAdquirente, "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {TpcnTpEvento::teAceiteDebito, "Aceite de débito na apuração por emissão de nota de crédito", nullptr},
    {TpcnTpEvento::teImobilizacaoItem, "Imobilização de Item", nullptr},
    {TpcnTpEvento::teApropriacaoCreditoCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {TpcnTpEvento::teApropriacaoCreditoAtividade, "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", nullptr},
    {TpcnTpEvento::teManifTransfCreditoIBS, "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {TpcnTpEvento::teManifTransfCreditoCBS, "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    {TpcnTpEvento::teFiscoTransfCreditoIBS, "Manifestação do Fisco sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {TpcnTpEvento::teFiscoTransfCreditoCBS, "Manifestação do Fisco sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    {TpcnTpEvento::teComprovanteEntregaCTe, "Comprovante de Entrega do CT-e", nullptr},
    {TpcnTpEvento::teCancComprovanteEntregaCTe, "Cancelamento Comprovante de Entrega do CT-e", nullptr},
    {TpcnTpEvento::teAverbacaoExportacao, "Averbação para Exportação", nullptr},
};

const EventoNFeTipo* eventoNFeTipo(TpcnTpEvento tipo)
{
    for (const EventoNFeTipo& t : kEventoNFeTipos)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

} // namespace

QString DataHoraEventoNFe(const QDateTime& quando, int orgao)
{
    // The national organs (90 RFB, 91 AN) keep Brasília's time.
    const QString uf = (orgao == 90 || orgao == 91) ? QStringLiteral("DF") : zvAuxiliar::CodigoUFParaSigla(orgao);
    // The time is the fiscal clock's (the state's), as the document's.
    return quando.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zvAuxiliar::FusoFiscal(uf, quando);
}

QString CondicaoDeUsoCCe()
{
    return QStringLiteral(
        "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
        "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
        "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
        "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
        "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");
}

int TInfEvento::cOrgao() const
{
    if (cOrgaoInformado != 0)
        return cOrgaoInformado;
    const int daChave = chNFe.left(2).toInt();
    if (daChave == 0)
        throw EventoException(QStringLiteral("Campo cOrgao não informado"));
    return daChave;
}

QString TInfEvento::TipoEvento() const
{
    const QString codigo = zvConversao::TpEventoToStr(tpEvento);
    if (codigo.isEmpty())
        throw EventoException(QStringLiteral("Tipo do Evento não Implementado!"));
    return codigo.rightJustified(6, QLatin1Char('0'));
}

QString TInfEvento::DescEvento() const
{
    const EventoNFeTipo* t = eventoNFeTipo(tpEvento);
    if (!t || !t->descricao)
        throw EventoException(QStringLiteral("Descrição do Evento não Implementado!"));
    return QString::fromUtf8(t->descricao);
}

QString TInfEvento::DescricaoTipoEvento(TpcnTpEvento tipo)
{
    const EventoNFeTipo* t = eventoNFeTipo(tipo);
    if (!t)
        return QStringLiteral("Não Definido");
    return QString::fromUtf8(t->titulo ? t->titulo : t->descricao);
}

QString TEventoNFe::IdDoEvento(const TInfEvento& ev)
{
    return QStringLiteral("ID") + ev.TipoEvento() + zvAuxiliar::CaracteresDaChave(ev.chNFe)
           + QString::number(ev.nSeqEvento).rightJustified(2, QLatin1Char('0'));
}

bool TEventoNFe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    const QString ns = QStringLiteral("xmlns=\"") + QLatin1String(kNamespaceNFe) + QStringLiteral("\" versao=\"")
                       + Versao + QStringLiteral("\"");
    Gerador.wGrupo(QStringLiteral("envEvento ") + ns);
    Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("HP03"), QStringLiteral("idLote"), 1, 15, 1, idLote,
                   QStringLiteral("Numero do Lote"));
    // The authority refuses a larger batch whole; the message says so before it is sent.
    if (Evento.size() > kMaximoEventos)
        Gerador.wAlerta(QStringLiteral("HP04"), QStringLiteral("evento"), {},
                        QStringLiteral("Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: %1")
                            .arg(Evento.size()));

    for (TInfEventoCollectionItem& item : Evento) {
        TInfEvento& ev = item.InfEvento;
        ev.id = IdDoEvento(ev);
        Gerador.wGrupo(QStringLiteral("evento ") + ns);
        Gerador.wGrupo(QStringLiteral("infEvento Id=\"") + ev.id + QStringLiteral("\""));
        if (ev.id.size() < 54)
            Gerador.wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), {}, QStringLiteral("ID de Evento inválido"));
        const int orgao = ev.cOrgao();
        Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, orgao);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1,
                       zvConversao::TipoAmbienteToStr(ev.tpAmb), QStringLiteral("Identificação do Ambiente"));
        const QString autor = Texto::NumeroCnpjCpf(ev.CNPJ);
        if (autor.size() == 11) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1, autor,
                           QStringLiteral("CPF"));
            if (!zvAuxiliar::CPFValido(autor))
                Gerador.wAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                                QStringLiteral("Conteúdo inválido"));
        } else if (autor.size() == 14) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1, autor,
                           QStringLiteral("CNPJ(MF)"));
            if (!zvAuxiliar::CNPJValido(autor))
                Gerador.wAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                                QStringLiteral("Conteúdo inválido"));
        }
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, ev.chNFe,
                       QStringLiteral("Chave do DFe"));
        if (!zvAuxiliar::ChaveAcessoValida(ev.chNFe))
            Gerador.wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), {}, QStringLiteral("Chave de NFe inválida"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
                       DataHoraEventoNFe(ev.dhEvento, orgao));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, ev.TipoEvento());
        Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, ev.nSeqEvento);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1,
                       ev.versaoEvento());
        Gerador.wGrupo(QStringLiteral("detEvento versao=\"") + Versao + QStringLiteral("\""));
        // The EPEC's description is the four letters its schema fixes; 5 would refuse every EPEC.
        const bool epec = ev.tpEvento == TpcnTpEvento::teEPECNFe || ev.tpEvento == TpcnTpEvento::teEPEC;
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP19"), QStringLiteral("descEvento"), epec ? 4 : 5, 60, 1,
                       ev.DescEvento());
        const TDetEvento& det = ev.detEvento;
        switch (ev.tpEvento) {
        case TpcnTpEvento::teCCe:
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP20"), QStringLiteral("xCorrecao"), 15, 1000, 1,
                           det.xCorrecao);
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP20a"), QStringLiteral("xCondUso"), 1, 5000, 1,
                           det.xCondUso());
            break;
        case TpcnTpEvento::teCancelamento:
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP20"), QStringLiteral("nProt"), 15, 15, 1, det.nProt);
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1, det.xJust);
            break;
        case TpcnTpEvento::teManifDestOperNaoRealizada:
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("HP21"), QStringLiteral("xJust"), 15, 255, 1, det.xJust);
            break;
        case TpcnTpEvento::teEPECNFe:
            Gerador.wCampo(TpcnTipoCampo::tcInt, QStringLiteral("P20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1,
                           det.cOrgaoAutor);
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P21"), QStringLiteral("tpAutor"), 1, 1, 1,
                           zvConversao::TipoAutorToStr(det.tpAutor));
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P22"), QStringLiteral("verAplic"), 1, 20, 1, det.verAplic);
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P23"), QStringLiteral("dhEmi"), 1, 50, 1,
                           DataHoraEventoNFe(det.dhEmi, det.cOrgaoAutor));
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P24"), QStringLiteral("tpNF"), 1, 1, 1,
                           zvConversaoNFe::TipoNFeToStr(det.tpNF));
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P25"), QStringLiteral("IE"), 2, 14, 1, det.IE);
            gerarDestEPEC(ev);
            break;
        case TpcnTpEvento::tePedProrrog1:
        case TpcnTpEvento::tePedProrrog2:
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P19"), QStringLiteral("nProt"), 15, 15, 1, det.nProt);
            for (const TitemPedidoCollectionItem& it : det.itemPedido) {
                Gerador.wGrupo(QStringLiteral("itemPedido numItem=\"") + QString::number(it.numItem)
                               + QStringLiteral("\""));
                Gerador.wCampo(TpcnTipoCampo::tcDe2, QStringLiteral("P22"), QStringLiteral("qtdeItem"), 1, 15, 1,
                               it.qtdeItem.ParaDouble(), QStringLiteral("***"));
                Gerador.wGrupo(QStringLiteral("/itemPedido"));
            }
            break;
        case TpcnTpEvento::teCanPedProrrog1:
        case TpcnTpEvento::teCanPedProrrog2:
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P19"), QStringLiteral("idPedidoCancelado"), 54, 54, 1,
                           det.idPedidoCancelado);
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P20"), QStringLiteral("nProt"), 15, 15, 1, det.nProt);
            break;
        default:
            break;
        }
        Gerador.wGrupo(QStringLiteral("/detEvento"));
        Gerador.wGrupo(QStringLiteral("/infEvento"));
        Gerador.wGrupo(QStringLiteral("/evento"));
    }
    Gerador.wGrupo(QStringLiteral("/envEvento"));
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TEventoNFe::ObterNomeArquivo(TpcnTpEvento tipo) const
{
    const QString chave = Evento.isEmpty() ? QString() : Evento.first().InfEvento.chNFe;
    switch (tipo) {
    case TpcnTpEvento::teCCe:
        return QString::number(idLote) + QStringLiteral("-cce.xml");
    case TpcnTpEvento::teCancelamento:
        return QString::number(idLote) + QStringLiteral("-can-eve.xml");
    case TpcnTpEvento::teManifDestConfirmacao:
    case TpcnTpEvento::teManifDestCiencia:
    case TpcnTpEvento::teManifDestDesconhecimento:
    case TpcnTpEvento::teManifDestOperNaoRealizada:
        return QString::number(idLote) + QStringLiteral("-man-des.xml");
    case TpcnTpEvento::teEPECNFe:
        return chave + QStringLiteral("-ped-epec.xml");
    case TpcnTpEvento::tePedProrrog1:
    case TpcnTpEvento::tePedProrrog2:
        return chave + QStringLiteral("-ped-prorr.xml");
    case TpcnTpEvento::teCanPedProrrog1:
    case TpcnTpEvento::teCanPedProrrog2:
        return chave + QStringLiteral("-can-prorr.xml");
    default:
        throw EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    }
}

bool TEventoNFe::LerXML(const QString& CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EventoException(QStringLiteral("Arquivo de evento não encontrado: %1").arg(CaminhoArquivo));
    return LerXMLFromString(f.readAll());
}

bool TEventoNFe::LerXMLFromString(const QByteArray& AXML)
{
    TRetEventoNFe lido;
    lido.Leitor.Arquivo = AXML;
    lido.XML = AXML;
    const bool ok = lido.LerXml();

    TInfEventoCollectionItem item;
    TInfEvento& ev = item.InfEvento;
    ev = lido.InfEvento;
    // Through the organ reading: a stored event without organ and key is refused here.
    ev.cOrgaoInformado = lido.InfEvento.cOrgao();
    if (!lido.retEvento.isEmpty()) {
        const TRetInfEvento& r = lido.retEvento.first();
        TRetInfEvento& destino = item.RetInfEvento;
        destino.Id = r.Id;
        destino.tpAmb = r.tpAmb;
        destino.verAplic = r.verAplic;
        destino.cOrgao = r.cOrgao;
        destino.cStat = r.cStat;
        destino.xMotivo = r.xMotivo;
        destino.chNFe = r.chNFe;
        destino.tpEvento = r.tpEvento;
        destino.xEvento = r.xEvento;
        destino.nSeqEvento = r.nSeqEvento;
        destino.CNPJDest = r.CNPJDest;
        destino.emailDest = r.emailDest;
        destino.dhRegEvento = r.dhRegEvento;
        destino.nProt = r.nProt;
        destino.XML = r.XML;
    }
    Evento.append(item);
    return ok;
}

void TEventoNFe::gerarDestEPEC(const TInfEvento& ev)
{
    const TDetEvento& det = ev.detEvento;
    const TDestinatario& dest = det.dest;
    const bool modeloNFe = zvAuxiliar::CaracteresDaChave(ev.chNFe).mid(20, 2) == QLatin1String("55");
    const auto documento = [this, &dest]() {
        if (!dest.idEstrangeiro.isEmpty() || dest.UF == QLatin1String("EX")) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P30"), QStringLiteral("idEstrangeiro"), 5, 20, 1,
                           dest.idEstrangeiro);
            return;
        }
        const QString doc = Texto::NumeroCnpjCpf(dest.CNPJCPF);
        if (doc.size() == 11) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P29"), QStringLiteral("CPF"), 11, 11, 1, doc,
                           QStringLiteral("CPF"));
            if (!zvAuxiliar::CPFValido(doc))
                Gerador.wAlerta(QStringLiteral("P29"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                                QStringLiteral("Conteúdo inválido"));
        } else if (doc.size() == 14) {
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P28"), QStringLiteral("CNPJ"), 14, 14, 1, doc,
                           QStringLiteral("CNPJ(MF)"));
            if (!zvAuxiliar::CNPJValido(doc))
                Gerador.wAlerta(QStringLiteral("P28"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                                QStringLiteral("Conteúdo inválido"));
        }
    };
    const auto valor = [this](const char* id, const char* tag, const TDecimal4& v, const char* descricao) {
        Gerador.wCampo(TpcnTipoCampo::tcDe2, QLatin1String(id), QLatin1String(tag), 1, 15, 1, v.ParaDouble(),
                       QString::fromUtf8(descricao));
    };
    if (modeloNFe) {
        Gerador.wGrupo(QStringLiteral("dest"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P27"), QStringLiteral("UF"), 2, 2, 1, dest.UF);
        documento();
        if (!dest.IE.isEmpty())
            Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P31"), QStringLiteral("IE"), 2, 14, 1, dest.IE);
        valor("P32", "vNF", det.vNF, "Valor Total do DF-e");
        valor("P33", "vICMS", det.vICMS, "Valor do ICMS");
        valor("P34", "vST", det.vST, "Valor TOTAL Icms substituição Tributária");
        Gerador.wGrupo(QStringLiteral("/dest"));
        return;
    }
    // The NFC-e: the consumer is named only when known.
    if (!dest.UF.isEmpty() && (!dest.CNPJCPF.isEmpty() || !dest.idEstrangeiro.isEmpty())) {
        Gerador.wGrupo(QStringLiteral("dest"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QStringLiteral("P27"), QStringLiteral("UF"), 2, 2, 1, dest.UF);
        documento();
        Gerador.wGrupo(QStringLiteral("/dest"));
    }
    valor("P32", "vNF", det.vNF, "Valor Total do DF-e");
    valor("P33", "vICMS", det.vICMS, "Valor do ICMS");
}
