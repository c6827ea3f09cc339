#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// An ordered list kept in fixed-size chunks that copies of the list share. A copy costs one
// reference per chunk, and changing an element copies only the chunk that holds it, so lists of
// many thousands of values can be copied and compared chunk by chunk. Elements are read through
// const access; a mutable element access copies its chunk first when a copy shares it.
template <class T> class ChunkedList {
public:
    static constexpr size_t chunkSize = 256;

    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;

    // Walks element by element within a chunk; jumps locate the chunk afresh.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const ChunkedList* list, size_t index)
            : m_list(list)
            , m_index(index)
            , m_element(list->elementAt(index))
        {
        }

        reference operator*() const { return *m_element; }
        pointer operator->() const { return m_element; }
        reference operator[](difference_type offset) const { return (*m_list)[m_index + offset]; }
        const_iterator& operator++()
        {
            ++m_index;
            m_element = m_index % chunkSize ? m_element + 1 : m_list->elementAt(m_index);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --*this;
            return before;
        }
        const_iterator& operator+=(difference_type offset)
        {
            m_index += offset;
            m_element = m_list->elementAt(m_index);
            return *this;
        }
        const_iterator& operator-=(difference_type offset) { return *this += -offset; }
        friend const_iterator operator+(const_iterator it, difference_type offset) { return it += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator it) { return it += offset; }
        friend const_iterator operator-(const_iterator it, difference_type offset) { return it -= offset; }
        friend difference_type operator-(const const_iterator& lhs, const const_iterator& rhs)
        {
            return difference_type(lhs.m_index) - difference_type(rhs.m_index);
        }
        friend bool operator==(const const_iterator& lhs, const const_iterator& rhs) { return lhs.m_index == rhs.m_index; }
        friend auto operator<=>(const const_iterator& lhs, const const_iterator& rhs) { return lhs.m_index <=> rhs.m_index; }

        size_t index() const { return m_index; }

    private:
        const ChunkedList* m_list = nullptr;
        size_t m_index = 0;
        const T* m_element = nullptr;
    };
    using iterator = const_iterator;

    ChunkedList() = default;
    ChunkedList(std::initializer_list<T> values) { append(values.begin(), values.end()); }
    ChunkedList(const std::vector<T>& values) { append(values.begin(), values.end()); }
    template <class Iterator> ChunkedList(Iterator first, Iterator last) { append(first, last); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T& operator[](size_t index) const { return (*m_chunks[index / chunkSize])[index % chunkSize]; }
    const T& at(size_t index) const { return (*this)[index]; }
    T& operator[](size_t index) { return mutableChunk(index / chunkSize)[index % chunkSize]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[m_size - 1]; }

    const_iterator begin() const { return { this, 0 }; }
    const_iterator end() const { return { this, m_size }; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void push_back(T value)
    {
        if (m_size % chunkSize == 0) {
            auto chunk = std::make_shared<Chunk>();
            chunk->reserve(chunkSize);
            m_chunks.push_back(std::move(chunk));
        }
        mutableChunk(m_chunks.size() - 1).push_back(std::move(value));
        ++m_size;
    }
    template <class... Args> void emplace_back(Args&&... args) { push_back(T(std::forward<Args>(args)...)); }
    void pop_back() { erase(end() - 1); }

    // Inserting or erasing moves every later element by one, as in a vector.
    const_iterator insert(const_iterator position, T value)
    {
        const size_t at = position.index();
        push_back(std::move(value));
        for (size_t index = m_size - 1; index > at; --index)
            std::swap((*this)[index], (*this)[index - 1]);
        return { this, at };
    }
    const_iterator erase(const_iterator position) { return erase(position, position + 1); }
    const_iterator erase(const_iterator first, const_iterator last)
    {
        const size_t from = first.index();
        const size_t count = last.index() - from;
        if (count == 0)
            return first;
        for (size_t index = from; index + count < m_size; ++index)
            (*this)[index] = std::move((*this)[index + count]);
        resize(m_size - count);
        return { this, from };
    }
    void clear()
    {
        m_chunks.clear();
        m_size = 0;
    }
    void resize(size_t size)
    {
        while (m_size < size)
            push_back(T());
        if (size >= m_size)
            return;
        m_chunks.resize((size + chunkSize - 1) / chunkSize);
        if (size % chunkSize)
            mutableChunk(m_chunks.size() - 1).resize(size % chunkSize);
        m_size = size;
    }
    void reserve(size_t) { }
    void shrink_to_fit() { }

    // True when both lists hold the same chunk at that position: its elements are the same.
    bool sharesChunk(const ChunkedList& other, size_t chunk) const
    {
        return chunk < m_chunks.size() && chunk < other.m_chunks.size()
            && m_chunks[chunk] == other.m_chunks[chunk];
    }

    std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const ChunkedList& lhs, const ChunkedList& rhs)
    {
        return lhs.m_size == rhs.m_size && std::equal(lhs.begin(), lhs.end(), rhs.begin());
    }
    friend bool operator==(const ChunkedList& lhs, const std::vector<T>& rhs)
    {
        return lhs.m_size == rhs.size() && std::equal(lhs.begin(), lhs.end(), rhs.begin());
    }

private:
    using Chunk = std::vector<T>;

    const T* elementAt(size_t index) const { return index < m_size ? &(*this)[index] : nullptr; }

    template <class Iterator> void append(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            push_back(*first);
    }

    Chunk& mutableChunk(size_t chunk)
    {
        auto& shared = m_chunks[chunk];
        if (shared.use_count() > 1) {
            auto copy = std::make_shared<Chunk>(*shared);
            copy->reserve(chunkSize);
            shared = std::move(copy);
        }
        return *shared;
    }

    std::vector<std::shared_ptr<Chunk>> m_chunks;
    size_t m_size = 0;
};
