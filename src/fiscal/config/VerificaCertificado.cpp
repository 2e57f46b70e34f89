/*
 * Diagnoses the certificate in use by listing what the computer offers, finding the configured
 * serial in that list and signing a small test document. Verifica fills one result from step to
 * step: the lists decide the store and token marks, the serial decides the selection mark, and
 * only a serial that was found reaches the signing test. Engine exceptions become texts in the
 * result, and the wait window opened at the start is closed at both returns.
 */
#include "fiscal/config/VerificaCertificado.h"

#include "fiscal/config/CertificadosNFe.h"
#include "fiscal/core/ZvDFeException.h"
#include "fiscal/core/ssl/DFeSSL.h"
#include "shell/modulo/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

TVerificaCertificado::TVerificaCertificado(TDMPrincipal& principal) : m_p(principal)
{
}

QByteArray TVerificaCertificado::DocumentoTeste()
{
    // The test signature refers to infEvento through its Id attribute, so the element name and the
    // Id must stay in step with the names passed to Assinar in Verifica.
    return "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
           "<infEvento Id=\"ID1101101122233300018155001000000001100000001401\"><tpAmb>2</tpAmb>"
           "<xCorrecao>Teste de assinatura</xCorrecao></infEvento></evento>";
}

TResultadoVerificacao TVerificaCertificado::Verifica(const TCertificadoVerificado& certificado)
{
    TResultadoVerificacao r;
    IMensagens& msg = m_p.Mensagens();
    msg.Aguarde();
    r.bCertIni = CertificadosNFe::ExisteCertIni();
    // Cert.ini takes precedence over the serial passed in. Trimming and upper-casing turn " 0a1b "
    // into "0A1B", the form used for the search, the messages and the signing.
    r.sNumSerie = (r.bCertIni ? CertificadosNFe::SerieCertIni() : certificado.sNumSerie).trimmed().toUpper();

    // The store, each half on its own, so a token library that fails does not hide the files.
    QList<TLinhaCertificado> lista;
    try {
        lista = CertificadosNFe::Lista(certificado.senha, true, false);
    } catch (const EZvDFeException& e) {
        r.sErro = e.Mensagem();
    }
    // The token mark changes only when a module is configured or the certificate is an A3;
    // otherwise it keeps its initial value.
    if (!CertificadosNFe::ModuloPKCS11().isEmpty()) {
        try {
            lista += CertificadosNFe::Lista(certificado.senha, false, true);
            r.token = TMarcaVerificacao::Ok;
            r.sToken = s("Token (PKCS#11): ") + CertificadosNFe::ModuloPKCS11();
        } catch (const EZvDFeException& e) {
            r.token = TMarcaVerificacao::Falha;
            r.sToken = s("Token (PKCS#11) não respondeu: ") + CertificadosNFe::ModuloPKCS11();
            r.sErro = e.Mensagem();
        }
    } else if (certificado.bA3) {
        r.token = TMarcaVerificacao::Falha;
        r.sToken = s("Nenhuma biblioteca de token (PKCS#11) configurada");
    }
    if (lista.isEmpty()) {
        r.certificados = TMarcaVerificacao::Falha;
        r.sCertificados = s("Nenhum certificados detectado no computador");
    } else {
        r.certificados = TMarcaVerificacao::Ok;
        r.sCertificados = s("Certificados presentes no computador: %1").arg(lista.size());
    }

    bool achou = false;
    for (const TLinhaCertificado& l : lista)
        if (!r.sNumSerie.isEmpty() && l.NumSerie.compare(r.sNumSerie, Qt::CaseInsensitive) == 0)
            achou = true;
    if (!achou) {
        r.selecionado = TMarcaVerificacao::Falha;
        // The store mark fails as well, even when sCertificados already holds a count. An earlier
        // listing error stays in sErro because it may explain why the serial is absent.
        r.certificados = TMarcaVerificacao::Falha;
        if (r.sErro.isEmpty())
            r.sErro = r.sNumSerie.isEmpty() ? s("Nenhum certificado informado nas configurações.")
                                            : s("Certificado \"%1\" não encontrado!").arg(r.sNumSerie);
        msg.FimAguarde();
        return r;
    }
    r.selecionado = TMarcaVerificacao::Ok;

    // The signing test on the certificate itself, loaded as the emission loads it.
    try {
        TDFeSSL ssl;
        CertificadosNFe::PreparaArmazem(ssl, certificado.senha);
        ssl.SetNumeroSerie(r.sNumSerie);
        const QByteArray assinado = ssl.Assinar(DocumentoTeste(), QStringLiteral("evento"), QStringLiteral("infEvento"));
        QString erro;
        if (ssl.VerificarAssinatura(assinado, erro, QStringLiteral("infEvento"))) {
            r.assinatura = TMarcaVerificacao::Ok;
        } else {
            r.assinatura = TMarcaVerificacao::Falha;
            r.sErro = erro;
        }
    } catch (const EZvDFeException& e) {
        r.assinatura = TMarcaVerificacao::Falha;
        r.sErro = e.Mensagem();
    }
    msg.FimAguarde();
    return r;
}
