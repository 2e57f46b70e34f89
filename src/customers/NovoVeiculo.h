#pragma once
// "NOVO VEÍCULO": versions added by hand under an existing or a new maker and model. The window
// walks maker, model and versions; this class checks each step and writes the list.
#include "customers/VeiculosSistema.h"

#include <QList>
#include <QString>

class TDMPrincipal;

// One version waiting in the list, with its maker and model (code -1: a new one by that name).
class TVeiculo {
public:
    TVeiculo(const QString& montadora, int codMontadora, const QString& modelo, int codModelo, const QString& versao)
        : sMontadora(montadora), iCodMontadora(codMontadora), sModelo(modelo), iCodModelo(codModelo), sVersao(versao)
    {
    }
    // The list line: maker  >  model  >  version.
    QString Exibicao() const;

    QString sMontadora;
    int iCodMontadora = -1;
    QString sModelo;
    int iCodModelo = -1;
    QString sVersao;
};

class TNovoVeiculo {
public:
    explicit TNovoVeiculo(TDMPrincipal& principal) : m_p(principal), m_vs(principal) {}

    // Each step shows its own refusal (caption "Informação" or "Aviso") and answers false.
    // An existing maker or model: the combo's code (-1 or not a number is refused).
    bool UsaMontadoraExistente(const QVariant& codigo, const QString& sNome);
    // A new one: the text is cleaned in place (accents off, upper case) and must be new.
    bool UsaMontadoraNova(QString& sNome);
    bool UsaModeloExistente(const QVariant& codigo, const QString& sNome);
    bool UsaModeloNovo(QString& sNome);
    // A version for the chosen maker and model, cleaned in place, into the list.
    bool Adiciona(QString& sVersao);

    // Writes the list in one transaction and shows the summary. False with "Nenhum veículo a ser
    // cadastrado." when the list is empty or when the database refused (nothing written).
    struct TResumo {
        int iMontadoras = 0;
        int iModelos = 0;
        int iVersoes = 0;
        int iRepetidas = 0;
    };
    bool Concluir(TResumo* resumo = nullptr);
    static QString TextoResumo(const TResumo& r);

    // The state of the walk.
    int iCodMontadora = -1;
    QString sMontadora;
    int iCodModelo = -1;
    QString sModelo;
    QList<TVeiculo> itens;

private:
    bool codigoCombo(const QVariant& codigo, int& iCod) const;
    TResumo grava();

    TDMPrincipal& m_p;
    TVeiculosSistema m_vs;
};
