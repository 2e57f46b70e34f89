// The NF-e component's operations: thin drivers over the web-service set. Each checks its inputs,
// fills the operation object and runs it; a failed check or run goes through GerarException, and
// when the log hook takes the line the operation stops there with false: a failure hidden from
// the user is still a failure, never a batch sent without its checks.
#include "dfe/nfe/ZvNFe.h"

#include "core/Texto.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/CCeNFe.h"
#include "dfe/nfe/EventoNFe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NFeDistribuicao.h"
#include "dfe/nfe/NFeEnvEvento.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFeDANFEClass.h"
#include "core/Utf8.h"

#include <QDateTime>

namespace {

// The printer that prints the whole batch at once, so the loop prints its first document only.
const char* const kOperacoesDANFeDoLote = "VEZEzUZaVOVOROvazOR";

// The error through the component's GerarException (raised unless the log hook takes it), and
// then false: the operation stops either way.
bool falhaOperacaoNFe(TZvNFe& zvNFe, const QString& mensagem)
{
    zvNFe.GerarException(mensagem);
    return false;
}

} // namespace

bool TZvNFe::Enviar(int ALote, bool Imprimir, bool Sincrono) { return Enviar(QString::number(ALote), Imprimir, Sincrono); }

bool TZvNFe::Enviar(const QString& ALote, bool Imprimir, bool Sincrono)
{
    TNotasFiscais& notas = NotasFiscais();
    if (notas.Count() <= 0)
        return falhaOperacaoNFe(*this, QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
    if (notas.Count() > 50)
        return falhaOperacaoNFe(*this, s("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
                             QString::number(notas.Count()));

    notas.Assinar();
    notas.Validar();

    const bool resultado = WebServices().Envia(ALote, Sincrono);
    if (!DANFE)
        return resultado;
    if (Imprimir) {
        for (int i = 0; i < notas.Count(); ++i) {
            NotaFiscal& nota = notas[i];
            if (!nota.Confirmada())
                continue;
            nota.Imprimir();
            if (DANFE->ClassName() == QLatin1String(kOperacoesDANFeDoLote))
                break;
        }
    }
    return resultado;
}

bool TZvNFe::EnviarEvento(int idLote)
{
    TEventoNFe& eventos = EventoNFe();
    if (eventos.Evento.isEmpty())
        return falhaOperacaoNFe(*this, QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (eventos.Evento.size() > TEventoNFe::kMaximoEventos)
        return falhaOperacaoNFe(*this, s("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
                             QString::number(eventos.Evento.size()));

    TNFeEnvEvento& envio = WebServices().EnvEvento();
    envio.idLote = idLote;
    TNotasFiscais& notas = NotasFiscais();
    for (TInfEventoCollectionItem& item : eventos.Evento) {
        TInfEvento& ev = item.InfEvento;
        if (ev.nSeqEvento == 0)
            ev.nSeqEvento = 1;
        ev.tpAmb = Configuracoes().WebServices().Ambiente();
        if (notas.Count() == 0)
            continue;

        const QString chave = zvAuxiliar::CaracteresDaChave(ev.chNFe);
        NotaFiscal* nota = nullptr;
        if (chave.isEmpty()) {
            nota = &notas[0];
        } else {
            for (int i = 0; i < notas.Count() && !nota; ++i)
                if (notas[i].NumID() == chave)
                    nota = &notas[i];
            if (!nota)
                return falhaOperacaoNFe(*this, s("Não existe NFe com a chave [") + chave + QStringLiteral("] carregada"));
        }
        if (ev.CNPJ.trimmed().isEmpty())
            ev.CNPJ = nota->NFe().Emit.CNPJCPF;
        if (chave.isEmpty())
            ev.chNFe = nota->NumID();

        if (ev.tpEvento == zvConversao::TpcnTpEvento::teCancelamento && ev.detEvento.nProt.trimmed().isEmpty()) {
            ev.detEvento.nProt = nota->NFe().procNFe.nProt;
            if (ev.detEvento.nProt.trimmed().isEmpty()) {
                // A document sent without its protocol coming back: the authority has it.
                TNFeConsulta& consulta = WebServices().Consulta();
                consulta.SetNFeChave(ev.chNFe);
                if (!consulta.Executar())
                    return falhaOperacaoNFe(*this, consulta.Msg);
                ev.detEvento.nProt = consulta.Protocolo;
            }
        }
    }

    if (!envio.Executar())
        return falhaOperacaoNFe(*this, envio.Msg);
    return true;
}

bool TZvNFe::Cancelamento(const QString& AJustificativa, int ALote)
{
    TNotasFiscais& notas = NotasFiscais();
    if (notas.Count() <= 0)
        return falhaOperacaoNFe(*this, s("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));

    for (int i = 0; i < notas.Count(); ++i) {
        TNFeConsulta& consulta = WebServices().Consulta();
        consulta.SetNFeChave(notas[i].NumID());
        if (!consulta.Executar())
            return falhaOperacaoNFe(*this, consulta.Msg);

        const QString chave = consulta.NFeChave();
        TEventoNFe& eventos = EventoNFe();
        eventos.Evento.clear();
        TInfEventoCollectionItem item;
        TInfEvento& ev = item.InfEvento;
        ev.CNPJ = Texto::NumeroCnpjCpf(chave.mid(6, 14));
        bool numerico = false;
        const int orgao = chave.left(2).toInt(&numerico);
        ev.cOrgaoInformado = numerico ? orgao : 0;
        // Now on the fiscal clock of the key's state, the offset the event is written with.
        ev.dhEvento = zvAuxiliar::HoraFiscal(zvAuxiliar::CodigoUFParaSigla(orgao), QDateTime::currentDateTime());
        ev.tpEvento = zvConversao::TpcnTpEvento::teCancelamento;
        ev.chNFe = chave;
        ev.detEvento.nProt = consulta.Protocolo;
        ev.detEvento.xJust = AJustificativa;
        eventos.Evento.append(item);

        // The failure itself is what the user needs (a transport error leaves no reply); the
        // authority's reason comes after it when there is one.
        try {
            if (!EnviarEvento(ALote))
                return false;
        } catch (const std::exception& e) {
            QString texto = MensagemDe(e);
            const QString motivo = WebServices().EnvEvento().EventoRetorno().xMotivo.trimmed();
            if (!motivo.isEmpty() && !texto.contains(motivo))
                texto += QStringLiteral("\r\n") + motivo;
            return falhaOperacaoNFe(*this, texto);
        }
    }
    return true;
}

bool TZvNFe::EnviarCartaCorrecao(int idLote)
{
    TEventoNFe& eventos = EventoNFe();
    eventos.Evento.clear();
    for (const zvCCeNFe::TInfEventoCollectionItem& carta : CartaCorrecao().Evento) {
        const zvCCeNFe::TInfEvento& de = carta.InfEvento;
        TInfEventoCollectionItem item;
        TInfEvento& para = item.InfEvento;
        para.id = de.id;
        para.cOrgaoInformado = de.cOrgao;
        para.tpAmb = de.tpAmb;
        para.CNPJ = de.CNPJ;
        para.chNFe = de.chNFe;
        para.dhEvento = de.dhEvento;
        para.nSeqEvento = de.nSeqEvento;
        para.detEvento.versao = de.detEvento.versao;
        para.detEvento.descEvento = de.detEvento.descEvento;
        para.detEvento.setxCondUso(de.detEvento.xCondUso());
        para.detEvento.xCorrecao = de.detEvento.xCorrecao;
        para.tpEvento = zvConversao::TpcnTpEvento::teCCe;
        eventos.Evento.append(item);
    }
    return EnviarEvento(idLote);
}

bool TZvNFe::Consultar(const QString& AChave)
{
    TNotasFiscais& notas = NotasFiscais();
    if (notas.Count() <= 0 && AChave.isEmpty())
        return falhaOperacaoNFe(*this, s("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));

    TNFeConsulta& consulta = WebServices().Consulta();
    // The verdict of each document is the caller's to read; a consult that got no answer at all
    // (its error taken by the log hook) is no success.
    bool respondeu = true;
    const auto consulta1 = [&](const QString& chave) {
        consulta.SetNFeChave(chave);
        consulta.Executar();
        respondeu = respondeu && consulta.cStat > 0;
    };
    if (!AChave.isEmpty()) {
        notas.Clear();
        consulta1(AChave);
    } else {
        for (int i = 0; i < notas.Count(); ++i)
            consulta1(notas[i].NumID());
    }
    return respondeu;
}

bool TZvNFe::Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie, int ANumInicial,
                        int ANumFinal)
{
    WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie, ANumInicial,
                            ANumFinal);
    // A refusal was raised there; taken by the log hook it still is no voiding.
    return WebServices().Inutilizacao().cStat == 102;
}

bool TZvNFe::ConsultaNFeDest(const QString& CNPJ, zvConversaoNFe::TpcnIndicadorNFe IndNFe,
                             zvConversao::TpcnIndicadorEmissor IndEmi, const QString& ultNSU)
{
    TNFeConsNFeDest& op = WebServices().ConsNFeDest();
    op.CNPJ = CNPJ;
    op.indNFe = IndNFe;
    op.indEmi = IndEmi;
    op.ultNSU = ultNSU;
    if (!op.Executar())
        return falhaOperacaoNFe(*this, op.Msg);
    return true;
}

bool TZvNFe::Download()
{
    TNFeDownloadNFe& op = WebServices().DownloadNFe();
    if (!op.Executar())
        return falhaOperacaoNFe(*this, op.Msg);
    return true;
}

bool TZvNFe::AdministrarCSC(const QString& ARaizCNPJ, zvConversao::TpcnIndOperacao AIndOP, int AIdCSC,
                            const QString& ACodigoCSC)
{
    TAdministrarCSCNFCe& op = WebServices().AdministrarCSCNFCe();
    op.RaizCNPJ = ARaizCNPJ;
    op.indOP = AIndOP;
    op.idCsc = AIdCSC;
    op.codigoCsc = ACodigoCSC;
    if (!op.Executar())
        return falhaOperacaoNFe(*this, op.Msg);
    return true;
}

bool TZvNFe::DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, ANSU, QString());
}

bool TZvNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, QString(), QString());
}

bool TZvNFe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), ANSU, QString());
}

bool TZvNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe)
{
    return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), QString(), AchNFe);
}

bool TZvNFe::ExecutarDistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                                     const QString& ANSU, const QString& AchNFe)
{
    TDistribuicaoDFe& op = WebServices().DistribuicaoDFe();
    op.cUFAutor = AcUFAutor;
    op.CNPJCPF = ACNPJCPF;
    op.ultNSU = AultNSU;
    op.NSU = ANSU;
    op.chNFe = AchNFe;
    if (!op.Executar())
        return falhaOperacaoNFe(*this, op.Msg);
    return true;
}
