#pragma once
// Fingerprint enrolment of a customer or of a customer's representative: four readings of the
// same finger make the template, which is stored in CM_DIG_TAL of the row (TAB_CAD_CLI or
// TAB_CAD_REP) and then checked against one more reading; a failed check clears it again.
#include <QByteArray>
#include <QList>
#include <QString>

class ILeitorDigital;
class TDMPrincipal;

class TCadDigital {
public:
    enum class TAlvo { Cliente, Representante };
    enum class TPasso { Amostras, Verificacao, Cadastrada, Falhou };
    static constexpr int kAmostras = 4;

    TCadDigital(TDMPrincipal& principal, TAlvo alvo, int iCodigo);

    // What the customer register checks before it opens the enrolment: the counter customer's
    // data never change, and the record must be saved. The notice is shown on false.
    static bool PodeCadastrarCliente(TDMPrincipal& principal, int iCodCli, bool bSalvo);

    // Whether this PC has a connected reader; "Leitora biométrica não encontrada." when not.
    bool TemLeitora(ILeitorDigital* leitor);

    // Starts over: no readings yet, nothing enrolled.
    void Inicia();
    // One reading from the reader, in order: the four samples, then the check. Returns the step
    // the enrolment is in afterwards. An empty reading (no feature set) is not counted.
    TPasso Recebe(ILeitorDigital& leitor, const QByteArray& amostra);
    TPasso Passo() const { return m_passo; }
    // The enrolment left before its check: a template stored but never verified is cleared,
    // as a failed check clears it.
    void Abandona();
    int AmostrasLidas() const { return m_amostras.size(); }
    // The text the enrolment window shows for the current step.
    QString Instrucao() const;
    // Set once the template was stored and verified.
    bool bDigitalCad = false;

    // The template made from the readings: the one that agrees best with the others.
    static QByteArray MontaModelo(ILeitorDigital& leitor, const QList<QByteArray>& amostras);

    // The stored template, empty when none.
    QByteArray Modelo() const;

private:
    bool grava(const QVariant& valor);
    QString tabela() const;
    QString chave() const;

    TDMPrincipal& m_p;
    TAlvo m_alvo;
    int m_iCodigo;
    TPasso m_passo = TPasso::Amostras;
    QList<QByteArray> m_amostras;
    QByteArray m_modelo;
};
