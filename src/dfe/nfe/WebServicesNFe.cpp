#include "dfe/nfe/WebServicesNFe.h"

#include "core/Texto.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeConsulta.h"
#include "dfe/nfe/NFeDistribuicao.h"
#include "dfe/nfe/NFeEnvEvento.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NFeWebService.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "core/Utf8.h"

TWebServices::TWebServices(TZvNFe& owner)
    : m_zvNFe(owner), m_statusServico(std::make_unique<TNFeStatusServico>(owner)),
      m_enviar(std::make_unique<TNFeRecepcao>(owner, owner.NotasFiscais())),
      m_retorno(std::make_unique<TNFeRetRecepcao>(owner, owner.NotasFiscais())),
      m_recibo(std::make_unique<TNFeRecibo>(owner, owner.NotasFiscais())),
      m_consulta(std::make_unique<TNFeConsulta>(owner, owner.NotasFiscais())),
      m_inutilizacao(std::make_unique<TNFeInutilizacao>(owner)),
      m_consultaCadastro(std::make_unique<TNFeConsultaCadastro>(owner)),
      m_envEvento(std::make_unique<TNFeEnvEvento>(owner, owner.EventoNFe())),
      m_consNFeDest(std::make_unique<TNFeConsNFeDest>(owner)),
      m_downloadNFe(std::make_unique<TNFeDownloadNFe>(owner, owner.DownloadNFe())),
      m_administrarCSCNFCe(std::make_unique<TAdministrarCSCNFCe>(owner)),
      m_distribuicaoDFe(std::make_unique<TDistribuicaoDFe>(owner)),
      m_envioWebService(std::make_unique<TNFeEnvioWebService>(owner))
{
}

TWebServices::~TWebServices()
{
    // Freed in the order they were made.
    m_statusServico.reset();
    m_enviar.reset();
    m_retorno.reset();
    m_recibo.reset();
    m_consulta.reset();
    m_inutilizacao.reset();
    m_consultaCadastro.reset();
    m_envEvento.reset();
    m_consNFeDest.reset();
    m_downloadNFe.reset();
    m_administrarCSCNFCe.reset();
    m_distribuicaoDFe.reset();
    m_envioWebService.reset();
}

bool TWebServices::Envia(int ALote, bool ASincrono) { return Envia(QString::number(ALote), ASincrono); }

bool TWebServices::Envia(const QString& ALote, bool ASincrono)
{
    // Whatever is read of this send comes from its own exchange: no receipt, reply or protocol
    // of an earlier batch stays in either operation.
    m_enviar->Reinicia();
    m_retorno->Reinicia();
    m_enviar->SetLote(ALote);
    // A batch of one document is always asked a synchronous reply: the authorities refuse an
    // asynchronous one (452), the NFC-e's as the NF-e's.
    m_enviar->Sincrono = ASincrono || m_zvNFe.NotasFiscais().Count() == 1;
    // A failure the log hook takes still ends the send here: what follows needs its answer.
    if (!m_enviar->Executar()) {
        m_enviar->LevantarErro(m_enviar->Msg.isEmpty() ? s("Lote não recebido pela SEFAZ.") : m_enviar->Msg);
        return false;
    }
    if (m_enviar->Sincrono && !m_enviar->RespostaAssincrona())
        return true; // the documents were updated by the reply itself

    if (m_enviar->Recibo().isEmpty()) {
        // Never a poll without a receipt.
        m_enviar->LevantarErro(s("Lote recebido sem número de recibo."));
        return false;
    }
    if (AoReceberRecibo)
        AoReceberRecibo(*m_enviar);
    m_retorno->SetRecibo(m_enviar->Recibo());
    m_retorno->TMedEnvio = m_enviar->TMed;
    if (!m_retorno->Executar()) {
        m_retorno->LevantarErro(m_retorno->Msg.isEmpty() ? s("Lote não processado pela SEFAZ.") : m_retorno->Msg);
        return false;
    }
    return true;
}

void TWebServices::Inutiliza(QString CNPJ, QString AJustificativa, int Ano, int Modelo, int Serie, int NumeroInicial,
                             int NumeroFinal)
{
    CNPJ = Texto::NumeroCnpjCpf(CNPJ);
    if (!zvAuxiliar::CNPJValido(CNPJ))
        throw EZvNFeException(s("CNPJ: ") + CNPJ + s(", inválido."));
    TNFeInutilizacao& inu = *m_inutilizacao;
    inu.CNPJ = CNPJ;
    inu.Modelo = Modelo;
    inu.Serie = Serie;
    inu.Ano = Ano;
    inu.NumeroInicial = NumeroInicial;
    inu.NumeroFinal = NumeroFinal;
    inu.SetJustificativa(AJustificativa);
    if (!inu.Executar())
        inu.LevantarErro(inu.Msg);
}
