#pragma once
// "Localizar Cliente pela Digital": reads one finger and finds the customer whose fingerprint, or
// whose representative's, matches. On a match the customer (a TClienteBusca) is its choice
// (context/Escolha.h) and the window ends Accepted; otherwise it waits for the next finger.
#include "context/ClienteBusca.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class ILeitorDigital;
class QLabel;
class TDMPrincipal;

class TFrmLocCliDigital : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    // leitor: this PC's fingerprint reader (by default the one the program's notices hold).
    // Without one that captures, the window says so and closes.
    TFrmLocCliDigital(TDMPrincipal& principal, QWidget* parent = nullptr, ILeitorDigital* leitor = nullptr);
    ~TFrmLocCliDigital() override;
    void done(int r) override;

    // The customer found; empty until then.
    QVariant Escolha() const;

    ILeitorDigital* leitor = nullptr;

    QLabel* LblTexto = nullptr;
    QLabel* ImgDigital = nullptr;
    QLabel* LblInstrucao = nullptr;
    QLabel* LblSituacao = nullptr;

public slots:
    // A finger read by the reader (the SDK's sample-complete event).
    void LeitorSampleComplete(const QByteArray& amostra);

protected:
    void showEvent(class QShowEvent* e) override;

private:
    void paraLeitor();
    TDMPrincipal& m_p;
    bool m_capturando = false;
    std::optional<TClienteBusca> m_escolha;
};
