#pragma once
// What a send of the emission module tells on its way (core/Progresso.h), and the reply it would
// show in its reply window: the authority's answer, or the validation's.
#include "core/Progresso.h"

#include <QString>
#include <QStringList>

class TFrmMsgNFE;
class TFrmNovoModuloNFE;

// The reply window's contents: its title, the XML sent and returned, its panels in order.
struct TRetornoNFe {
    QString sTitulo, sEnvio, sRetorno;
    QStringList paineis;
};

class IProgressoNFe : public IProgresso {
public:
    virtual void Retorno(const TRetornoNFe& retorno) = 0;
};

// The windows' side: the progress box for the steps, the module's notices (its IMensagens) and
// its reply window (TFrmMsgRetornoNFE through MostraRetorno, which a test reads by ExibeRetorno).
class TProgressoJanelaNFe : public IProgressoNFe {
public:
    explicit TProgressoJanelaNFe(TFrmNovoModuloNFE& modulo);
    ~TProgressoJanelaNFe() override;
    TProgressoJanelaNFe(const TProgressoJanelaNFe&) = delete;
    TProgressoJanelaNFe& operator=(const TProgressoJanelaNFe&) = delete;

    void Etapa(const QString& sTexto) override;
    void FimEtapas() override;
    void Aviso(const QString& sTexto, const QString& sTitulo) override;
    void Informacao(const QString& sTexto, const QString& sTitulo) override;
    void Retorno(const TRetornoNFe& retorno) override;

private:
    TFrmNovoModuloNFE& m_modulo;
    TFrmMsgNFE* m_janela = nullptr;
};
